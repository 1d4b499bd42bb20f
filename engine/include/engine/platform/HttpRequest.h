#pragma once
// One HTTP request: what to send and who hears the reply.

#include "engine/Ref.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

class HttpClient;
class HttpResponse;

/// A reference-counted HTTP request. Build it on the main thread, hand it to HttpClient::send, drop your
/// reference; the client keeps it alive until the reply has been handled.
class HttpRequest : public Ref {
public:
    /// The HTTP method.
    enum class Type { Get, Post };
    /// Called on the main thread with the client and the response (never null).
    using Callback = std::function<void(HttpClient*, HttpResponse*)>;

    /// A new GET request with no URL, holding one reference.
    HttpRequest() = default;

    /// Sets the HTTP method.
    void setRequestType(Type type) { m_type = type; }
    /// The HTTP method.
    Type getRequestType() const { return m_type; }
    /// Sets the full URL (http or https).
    void setUrl(const std::string& url) { m_url = url; }
    /// The full URL.
    const std::string& getUrl() const { return m_url; }
    /// Sets the header lines, each "Name: value".
    void setHeaders(const std::vector<std::string>& headers) { m_headers = headers; }
    /// The header lines.
    const std::vector<std::string>& getHeaders() const { return m_headers; }
    /// Sets the body: exactly size bytes from data (zero bytes inside are kept; no terminator is added).
    void setRequestData(const char* data, size_t size) { m_data.assign(data, data + (data ? size : 0)); }
    /// The body bytes.
    const std::vector<char>& getRequestData() const { return m_data; }
    /// Sets a free text the owner uses to recognise the reply.
    void setTag(const std::string& tag) { m_tag = tag; }
    /// The owner's text tag.
    const std::string& getTag() const { return m_tag; }
    /// Sets who hears the reply; an empty function detaches the owner, and the reply then reaches no one.
    void setResponseCallback(Callback callback) { m_callback = std::move(callback); }
    /// Who hears the reply (empty once detached).
    const Callback& getResponseCallback() const { return m_callback; }

private:
    Type m_type = Type::Get;
    std::string m_url;
    std::vector<std::string> m_headers;
    std::vector<char> m_data;
    std::string m_tag;
    Callback m_callback;
};

} // namespace engine
