/*
 * Creates recommended-app records through the engine's shared creation helper; init has nothing to
 * set up.
 */
#include "service/AppsInfoItem.h"

AppsInfoItem* AppsInfoItem::create() {
    return engine::createWithInit<AppsInfoItem>();
}

bool AppsInfoItem::init() {
    return true;
}
