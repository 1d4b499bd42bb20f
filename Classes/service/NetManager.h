#pragma once
// Posts one form to the game service and hands the reply text, or the failure, to its delegate.

namespace engine {
class HttpClient;
class HttpRequest;
class HttpResponse;
} // namespace engine

/// Hears the outcome of one NetManager request.
class NetManagerDelegate {
public:
    /// The service answered; text is the reply body without zero bytes, valid only during the call.
    virtual void onSuccess(const char* text) = 0;
    /// No reply came, or the request could not be made.
    virtual void onFail() = 0;

protected:
    ~NetManagerDelegate() = default;
};

/// One form POST to the service base URL plus a path; the reply arrives later on the main thread.
class NetManager {
public:
    /// Longest URL, and longest form body, that is sent; anything longer fails without sending.
    static constexpr unsigned int kMaxLength = 1023;
    /// The one header line every request carries.
    static constexpr const char* kContentTypeHeader = "Content-Type: application/x-www-form-urlencoded; charset=utf-8";

    NetManager() = default;
    /// Detaches a pending request first, so that a late reply reaches nobody.
    ~NetManager();
    NetManager(const NetManager&) = delete;
    NetManager& operator=(const NetManager&) = delete;

    /// Who hears the outcome; the owner writes it before execute.
    NetManagerDelegate* delegate = nullptr;

    /// Posts "key=value&key=value" (values sent exactly as given) to the base URL followed by path. The
    /// variadic arguments are key and value strings in turn, ended by a null const char*. A URL or body
    /// over kMaxLength characters calls onFail before returning, and nothing is sent.
    void execute(const char* path, ...) __attribute__((sentinel));
    /// Sends a POST of body to url through the engine's shared client.
    void httpPost(const char* url, const char* body);
    /// Sends a POST of url with no body.
    void httpPost(const char* url);
    /// The engine's completion: hands the reply text to onSuccess, or calls onFail.
    void onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response);
    /// Empties the pending request's callback and forgets it, so a late reply reaches nobody.
    void stopResponseCallBack();
    /// The request in flight, or null.
    engine::HttpRequest* getPendingRequest() const { return pendingRequest; }

private:
    void failNow();

    engine::HttpRequest* pendingRequest = nullptr;
};
