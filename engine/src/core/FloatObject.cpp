/*
 * Wraps one float in an object built through createWithInit.
 */
#include "engine/FloatObject.h"

namespace engine {

FloatObject* FloatObject::create(float value) {
    return createWithInit<FloatObject>(value);
}

bool FloatObject::init(float value) {
    m_value = value;
    return true;
}

} // namespace engine
