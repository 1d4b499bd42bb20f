#include "service/Kw_AppsADSDialog.h"

#include "service/AppsADSInfo.h"
#include "service/ServiceReply.h"
#include "toolkit/TQBase64.h"

Kw_AppsADSDialog::~Kw_AppsADSDialog() {
    delete manager;
}

void Kw_AppsADSDialog::execute(const char* packageName) {
    delete manager;
    manager = new NetManager();
    manager->delegate = this;
    const std::string encoded = TQBase64::getInstance()->Base64Encode(packageName);
    // The typed null ends the argument list; without it NetManager would read past the last value.
    // "PackageName=" takes 12 of the 1023 body characters, leaving 1011 for the encoded name.
    manager->execute("AppsADS/AppsADSDialog.jsp", "PackageName", encoded.c_str(), static_cast<const char*>(nullptr));
}

void Kw_AppsADSDialog::onSuccess(const char* text) {
    Json::Value root;
    const int result = ServiceReply::parse(text, root);
    if (result != 1) {
        fail(result);
        return;
    }
    AppsADSInfo::ADSDialogList.clear();
    for (const Json::Value& element : ServiceReply::readList(root, "List")) {
        if (!element.isObject())
            continue; // a stray number or string is no advert: nothing empty to show
        AppsADSInfoItem* item = AppsADSInfoItem::create();
        if (!item)
            continue;
        AppsADSInfo::ADSDialogList.pushBack(item);
        // The dialog shows an icon, never a full picture, so its entries carry no "ImageUrl".
        item->PackageName = ServiceReply::readString(element, "PackageName");
        item->LinkUrl = ServiceReply::readString(element, "LinkUrl");
        item->IconUrl = ServiceReply::readString(element, "IconUrl");
        item->Title = ServiceReply::readString(element, "Title");
        item->Content = ServiceReply::readString(element, "Content");
    }
    if (delegate)
        delegate->onKw_AppsADSDialogSuccess();
}

void Kw_AppsADSDialog::onFail() {
    fail(RESULT_NETWORK_FAIL);
}

void Kw_AppsADSDialog::fail(int code) {
    if (delegate)
        delegate->onKw_AppsADSDialogFail(code);
}
