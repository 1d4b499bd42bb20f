#pragma once
// The outcome of one HTTP request, delivered on the main thread.

#include "engine/Ref.h"

#include <string>
#include <vector>

namespace engine {

class HttpRequest;

/// A reference-counted reply: the request it answers, whether the transfer succeeded, status, body, error text.
///
/// Succeeded means the transfer completed and the server answered with a status line, whatever the status:
/// a 404 or 500 page is a reply like any other and its body is handed on, because the game reads every reply
/// body itself and turns a page it cannot read into its own error. It is false when no reply came (refused,
/// unreachable, time-out, a scheme other than http or https) and when the body is larger than the client's cap;
/// the error text then says why and the status is whatever the server sent, or 0.
class HttpResponse : public Ref {
public:
    /// A response to request (retained for the response's lifetime).
    explicit HttpResponse(HttpRequest* request);
    ~HttpResponse() override;

    /// The request this answers.
    HttpRequest* getHttpRequest() const { return m_request; }
    /// True when the transfer completed with a status line (see above).
    bool isSucceed() const { return m_succeeded; }
    /// The HTTP status, or 0 when none was received.
    long getResponseCode() const { return m_status; }
    /// The body bytes as received (may hold zero bytes; empty on failure).
    const std::vector<char>& getResponseData() const { return m_body; }
    /// Why the transfer failed; empty on success.
    const std::string& getErrorText() const { return m_error; }

    /// Fills in the outcome (the client does this on its worker thread before delivery).
    void setResult(bool succeeded, long status, std::vector<char> body, std::string error);

private:
    HttpRequest* m_request;
    bool m_succeeded = false;
    long m_status = 0;
    std::vector<char> m_body;
    std::string m_error;
};

} // namespace engine
