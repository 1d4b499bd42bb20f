/*
 * Defines the shared list of prayer rows, its reset, and the two-step making of a row.
 */
#include "chapters/PhoneInfo.h"

#include <new>

engine::Vector<PhoneInfoItem*> PhoneInfo::phoneInfoList;

PhoneInfoItem* PhoneInfoItem::create() {
    return engine::finishCreate(new (std::nothrow) PhoneInfoItem(), [](PhoneInfoItem* item) { return item->init(); });
}

PhoneInfoItem::PhoneInfoItem() : index(0), x(0), y(0) {}

PhoneInfoItem::~PhoneInfoItem() = default;

bool PhoneInfoItem::init() {
    return true;
}

void PhoneInfo::reSet() {
    // Records retained elsewhere outlive this.
    phoneInfoList.clear();
}
