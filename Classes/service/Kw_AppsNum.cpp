#include "service/Kw_AppsNum.h"

#include "service/AppsInfo.h"
#include "service/ServiceReply.h"

Kw_AppsNum::~Kw_AppsNum() {
    delete manager;
}

void Kw_AppsNum::execute() {
    delete manager;
    manager = new NetManager();
    manager->delegate = this;
    manager->execute("Apps/AppsNum.jsp", static_cast<const char*>(nullptr));
}

void Kw_AppsNum::onSuccess(const char* text) {
    Json::Value root;
    const int result = ServiceReply::parse(text, root);
    if (result != 1) {
        fail(result);
        return;
    }
    AppsInfo::AppsNum = ServiceReply::readInt(root, "AppsNum");
    if (delegate)
        delegate->onKw_AppsNumSuccess();
}

void Kw_AppsNum::onFail() {
    fail(RESULT_NETWORK_FAIL);
}

void Kw_AppsNum::fail(int code) {
    if (delegate)
        delegate->onKw_AppsNumFail(code);
}
