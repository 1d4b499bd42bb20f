#include "service/NetManager.h"

#include <cstdarg>
#include <exception>
#include <new>
#include <string>

#include "engine/platform/HttpClient.h"
#include "engine/platform/HttpRequest.h"
#include "engine/platform/HttpResponse.h"
#include "service/ServiceSettings.h"

NetManager::~NetManager() {
    stopResponseCallBack();
}

void NetManager::failNow() {
    if (delegate)
        delegate->onFail();
}

void NetManager::execute(const char* path, ...) {
    std::string body;
    std::string url;
    bool built = false;
    va_list args;
    va_start(args, path);
    try {
        // The service reads the body raw, so values go out exactly as given: no percent-encoding.
        int i = 0;
        for (const char* item = va_arg(args, const char*); item; item = va_arg(args, const char*), ++i) {
            if (i % 2 == 0) {
                if (i > 0)
                    body += '&';
                body += item;
                body += '=';
            } else {
                body += item;
            }
        }
        url = ServiceSettings::getBaseUrl();
        if (path)
            url += path;
        built = true;
    } catch (const std::exception&) {
        built = false;
    }
    va_end(args);
    if (!built || url.size() > kMaxLength || body.size() > kMaxLength) {
        failNow();
        return;
    }
    httpPost(url.c_str(), body.c_str());
}

void NetManager::httpPost(const char* url, const char* body) {
    stopResponseCallBack(); // one manager, one request: an earlier one in flight is forgotten
    auto* request = new (std::nothrow) engine::HttpRequest();
    if (!request) {
        failNow();
        return;
    }
    try {
        request->setUrl(url ? url : "");
        request->setRequestType(engine::HttpRequest::Type::Post);
        request->setHeaders({kContentTypeHeader});
        request->setResponseCallback([this](engine::HttpClient* client, engine::HttpResponse* response) {
            onHttpRequestCompleted(client, response);
        });
        if (body)
            request->setRequestData(body, std::char_traits<char>::length(body));
    } catch (const std::exception&) {
        request->release();
        failNow();
        return;
    }
    // We keep our own reference while the request is pending, so stopResponseCallBack can always reach it,
    // even if the client drops a reply undelivered.
    pendingRequest = request;
    try {
        engine::HttpClient::getInstance()->send(request);
    } catch (const std::exception&) {
        stopResponseCallBack(); // it never went out: nothing will answer
        failNow();
    }
}

void NetManager::httpPost(const char* url) {
    httpPost(url, nullptr);
}

void NetManager::onHttpRequestCompleted(engine::HttpClient* /*client*/, engine::HttpResponse* response) {
    if (pendingRequest) {
        pendingRequest->release();
        pendingRequest = nullptr;
    }
    // The delegate may delete this manager while it runs, so nothing below touches a member after the call.
    NetManagerDelegate* target = delegate;
    if (!response || !response->isSucceed()) {
        if (target)
            target->onFail();
        return;
    }
    std::string text;
    try {
        const auto& data = response->getResponseData();
        text.reserve(data.size());
        for (char c : data)
            if (c != '\0')
                text += c;
    } catch (const std::exception&) {
        if (target)
            target->onFail();
        return;
    }
    if (target)
        target->onSuccess(text.c_str());
}

void NetManager::stopResponseCallBack() {
    if (!pendingRequest)
        return;
    pendingRequest->setResponseCallback(engine::HttpRequest::Callback());
    pendingRequest->release();
    pendingRequest = nullptr;
}
