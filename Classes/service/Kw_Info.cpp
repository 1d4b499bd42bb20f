#include "service/Kw_Info.h"

#include <string>

#include "service/MemberInfo.h"
#include "service/ServiceReply.h"

Kw_Info::~Kw_Info() {
    delete manager;
}

void Kw_Info::execute() {
    delete manager;
    manager = new NetManager();
    manager->delegate = this;
    const std::string path = std::string("Game/Morvanlit/") + "Info.jsp";
    // NetManager copies the path while building the URL, so the local string need not outlive this
    // call.
    manager->execute(path.c_str(), static_cast<const char*>(nullptr));
}

void Kw_Info::onSuccess(const char* text) {
    Json::Value root;
    const int result = ServiceReply::parse(text, root);
    if (result != 1) {
        fail(result);
        return;
    }
    MemberInfo::IsUpdateDirect = ServiceReply::readInt(root, "IsUpdateDirect");
    MemberInfo::App_Version = ServiceReply::readInt(root, "App_Version");
    if (delegate)
        delegate->onKw_InfoSuccess();
}

void Kw_Info::onFail() {
    fail(RESULT_NETWORK_FAIL);
}

void Kw_Info::fail(int code) {
    if (delegate)
        delegate->onKw_InfoFail(code);
}
