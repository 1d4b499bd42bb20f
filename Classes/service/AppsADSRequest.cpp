/*
 * Sends an ad-list request and turns its reply into records, holding no state itself: the manager
 * and the list belong to the caller and come in by reference.
 */
#include "service/AppsADSRequest.h"

#include <string>

#include "toolkit/TQBase64.h"

void AppsADSRequestBody::execute(NetManager*& manager, NetManagerDelegate* self, const char* path,
                                 const char* packageName) {
    // The manager is the caller's own pointer, so a repeated call replaces the earlier request
    // instead of leaking it; deleting null on the first call does nothing.
    delete manager;
    manager = new NetManager();
    manager->delegate = self;
    const std::string encoded = TQBase64::getInstance()->Base64Encode(packageName);
    manager->execute(path, "PackageName", encoded.c_str(), static_cast<const char*>(nullptr));
}

int AppsADSRequestBody::read(const char* text, engine::Vector<AppsADSInfoItem*>& list, bool readsImageUrl) {
    Json::Value root;
    const int result = ServiceReply::parse(text, root);
    if (result != 1)
        return result;
    // Reached only on result 1, so a failed reply leaves the earlier entries in place, while a
    // good one without entries empties the list.
    list.clear();
    for (const Json::Value& element : ServiceReply::readList(root, "List")) {
        if (!element.isObject())
            continue; // a stray number or string is no advert: nothing empty to show
        AppsADSInfoItem* item = AppsADSInfoItem::create();
        if (!item)
            continue;
        list.pushBack(item);
        item->PackageName = ServiceReply::readString(element, "PackageName");
        item->LinkUrl = ServiceReply::readString(element, "LinkUrl");
        // When not asked for, ImageUrl stays the empty string of a new record.
        if (readsImageUrl)
            item->ImageUrl = ServiceReply::readString(element, "ImageUrl");
        item->Title = ServiceReply::readString(element, "Title");
        item->Content = ServiceReply::readString(element, "Content");
        item->IconUrl = ServiceReply::readString(element, "IconUrl");
    }
    return 1;
}
