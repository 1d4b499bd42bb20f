/*
 * Asks the service for the recommended apps and stores them in AppsInfo::AppsList. execute posts
 * the form, the manager answers through onSuccess or onFail, and the delegate, if set, hears one
 * outcome for each answer.
 */
#include "service/Kw_Apps.h"

#include "service/AppsInfo.h"
#include "service/ServiceReply.h"
#include "toolkit/TQBase64.h"

Kw_Apps::~Kw_Apps() {
    delete manager;
}

void Kw_Apps::execute(const char* packageName) {
    // Drops an earlier request, so this object has one manager at a time.
    delete manager;
    manager = new NetManager();
    manager->delegate = this;
    const std::string encoded = TQBase64::getInstance()->Base64Encode(packageName);
    manager->execute("Apps/Apps.jsp", "PackageName", encoded.c_str(), static_cast<const char*>(nullptr));
}

void Kw_Apps::onSuccess(const char* text) {
    Json::Value root;
    const int result = ServiceReply::parse(text, root);
    if (result != 1) {
        fail(result);
        return;
    }
    // Old entries go only after a good result. The new records start with x and y at 0, so button
    // positions kept in the old ones are lost.
    AppsInfo::AppsList.clear();
    for (const Json::Value& element : ServiceReply::readList(root, "List")) {
        if (!element.isObject())
            continue; // a stray number or string is no app: no empty button for it
        AppsInfoItem* item = AppsInfoItem::create();
        if (!item)
            continue;
        AppsInfo::AppsList.pushBack(item);
        item->PackageName = ServiceReply::readString(element, "PackageName");
        item->AppName = ServiceReply::readString(element, "AppName");
        item->AppContent = ServiceReply::readString(element, "AppContent");
        item->AppIconUrl = ServiceReply::readString(element, "AppIconUrl");
        item->LinkUrl = ServiceReply::readString(element, "LinkUrl");
    }
    // Told last, when the list is complete and can be read at once.
    if (delegate)
        delegate->onKw_AppsSuccess();
}

void Kw_Apps::onFail() {
    fail(RESULT_NETWORK_FAIL);
}

void Kw_Apps::fail(int code) {
    if (delegate)
        delegate->onKw_AppsFail(code);
}
