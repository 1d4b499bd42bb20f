/*
 * Creates ad records through the engine's shared creation helper; init has nothing to set up.
 */
#include "service/AppsADSInfoItem.h"

AppsADSInfoItem* AppsADSInfoItem::create() {
    return engine::createWithInit<AppsADSInfoItem>();
}

bool AppsADSInfoItem::init() {
    return true;
}
