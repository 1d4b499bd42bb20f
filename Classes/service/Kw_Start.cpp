#include "service/Kw_Start.h"

#include "service/ServiceReply.h"
#include "service/StartInfo.h"

Kw_Start::~Kw_Start() {
    delete manager;
}

void Kw_Start::execute(const char* packageName) {
    delete manager;
    manager = new NetManager();
    manager->delegate = this;
    // The launch request alone sends the package name as it is.
    manager->execute("Start/Start.jsp", "PackageName", packageName ? packageName : "",
                     static_cast<const char*>(nullptr));
}

void Kw_Start::onSuccess(const char* text) {
    Json::Value root;
    const int result = ServiceReply::parse(text, root);
    if (result != 1) {
        fail(result);
        return;
    }
    // The flags are only ever raised: when a launch is retried, a later reply without a flag leaves the picture,
    // the dialog or the update alert an earlier reply asked for.
    // "IsShow" counts by its integer value; the other two only as the integer 1 itself.
    if (ServiceReply::readInt(root, "IsShow") == 1)
        StartInfo::IsShow = true;
    StartInfo::NoticeText = ServiceReply::readString(root, "NoticeText");
    if (ServiceReply::isInteger1(root, "IsUpdate"))
        StartInfo::IsUpdate = true;
    StartInfo::AppVersion = ServiceReply::readInt(root, "AppVersion");
    if (ServiceReply::isInteger1(root, "IsMTShow"))
        StartInfo::IsMTShow = true;
    if (delegate)
        delegate->onKw_StartSuccess();
}

void Kw_Start::onFail() {
    fail(RESULT_NETWORK_FAIL);
}

void Kw_Start::fail(int code) {
    if (delegate)
        delegate->onKw_StartFail(code);
}
