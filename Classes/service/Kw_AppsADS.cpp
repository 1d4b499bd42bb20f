/*
 * Fetches the entries of the full-screen overlay into AppsADSInfo::ADSList, which the Start layer
 * rotates through. execute posts the package name, and the manager's answer ends in a success or
 * failure call to the delegate.
 */
#include "service/Kw_AppsADS.h"

#include "service/AppsADSInfo.h"
#include "service/ServiceReply.h"
#include "toolkit/TQBase64.h"

Kw_AppsADS::~Kw_AppsADS() {
    delete manager;
}

void Kw_AppsADS::execute(const char* packageName) {
    // One manager per object: a second call replaces the first, and the destructor deletes the
    // last.
    delete manager;
    manager = new NetManager();
    manager->delegate = this;
    const std::string encoded = TQBase64::getInstance()->Base64Encode(packageName);
    manager->execute("AppsADS/AppsADS.jsp", "PackageName", encoded.c_str(), static_cast<const char*>(nullptr));
}

void Kw_AppsADS::onSuccess(const char* text) {
    Json::Value root;
    const int result = ServiceReply::parse(text, root);
    // Any other result leaves the stored list as it was and passes the code on.
    if (result != 1) {
        fail(result);
        return;
    }
    // A layer already showing an entry keeps its own reference to it.
    AppsADSInfo::ADSList.clear();
    for (const Json::Value& element : ServiceReply::readList(root, "List")) {
        if (!element.isObject())
            continue; // a stray number or string is no advert: nothing empty to show
        AppsADSInfoItem* item = AppsADSInfoItem::create();
        if (!item)
            continue;
        AppsADSInfo::ADSList.pushBack(item);
        item->PackageName = ServiceReply::readString(element, "PackageName");
        item->LinkUrl = ServiceReply::readString(element, "LinkUrl");
        // This is the picture the full-screen step loads.
        item->ImageUrl = ServiceReply::readString(element, "ImageUrl");
        item->Title = ServiceReply::readString(element, "Title");
        item->Content = ServiceReply::readString(element, "Content");
        item->IconUrl = ServiceReply::readString(element, "IconUrl");
    }
    if (delegate)
        delegate->onKw_AppsADSSuccess();
}

void Kw_AppsADS::onFail() {
    fail(RESULT_NETWORK_FAIL);
}

void Kw_AppsADS::fail(int code) {
    // Without a delegate the failure passes silently.
    if (delegate)
        delegate->onKw_AppsADSFail(code);
}
