/*
 * Carries the outcome of one transfer and retains its request, so the request stays reachable for
 * as long as the response exists. setResult() takes over body and error text.
 */
#include "engine/platform/HttpResponse.h"

#include "engine/platform/HttpRequest.h"

namespace engine {

HttpResponse::HttpResponse(HttpRequest* request) : m_request(request) {
    if (m_request)
        m_request->retain();
}

HttpResponse::~HttpResponse() {
    if (m_request)
        m_request->release();
}

void HttpResponse::setResult(bool succeeded, long status, std::vector<char> body, std::string error) {
    m_succeeded = succeeded;
    m_status = status;
    m_body = std::move(body);
    m_error = std::move(error);
}

} // namespace engine
