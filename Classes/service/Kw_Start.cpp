#include "Kw_Start.h"

#include "ServiceReply.h"
#include "StartInfo.h"

Kw_Start::~Kw_Start() { delete manager; }

void Kw_Start::execute(const char* packageName) {
    delete manager;
    manager = new NetManager();
    manager->delegate = this;
    // The launch request alone sends the package name as it is.
    manager->execute("Start/Start.jsp", "PackageName", packageName ? packageName : "", static_cast<const char*>(nullptr));
}

void Kw_Start::onSuccess(const char* text) {
    Json::Value root;
    const int result = ServiceReply::parse(text, root);
    if (result != 1) {
        fail(result);
        return;
    }
    // Every flag is taken from this reply, true or false: a retried launch must not keep an old overlay.
    // "IsShow" counts by its integer value; the other two only as the integer 1 itself.
    StartInfo::IsShow = ServiceReply::readInt(root, "IsShow") == 1;
    StartInfo::NoticeText = ServiceReply::readString(root, "NoticeText");
    StartInfo::IsUpdate = ServiceReply::isInteger1(root, "IsUpdate");
    StartInfo::AppVersion = ServiceReply::readInt(root, "AppVersion");
    StartInfo::IsMTShow = ServiceReply::isInteger1(root, "IsMTShow");
    if (delegate) delegate->onKw_StartSuccess();
}

void Kw_Start::onFail() { fail(RESULT_NETWORK_FAIL); }

void Kw_Start::fail(int code) {
    if (delegate) delegate->onKw_StartFail(code);
}
