#pragma once
// The launch request asking which apps the main menu recommends.

#include "service/NetManager.h"

/// Hears how Kw_Apps ended.
class Kw_AppsDelegate {
public:
    /// The reply had result 1 and its store is filled.
    virtual void onKw_AppsSuccess() = 0;
    /// code: RESULT_NETWORK_FAIL (-999) when no readable reply came, else the service's own result.
    virtual void onKw_AppsFail(int code) = 0;

protected:
    ~Kw_AppsDelegate() = default;
};

/// One issue of the request; the owner makes a fresh object for every issue and keeps it until the reply.
class Kw_Apps final : public NetManagerDelegate {
public:
    Kw_Apps() = default;
    /// Deletes the manager, which detaches a request still in flight.
    ~Kw_Apps();
    Kw_Apps(const Kw_Apps&) = delete;
    Kw_Apps& operator=(const Kw_Apps&) = delete;

    /// The manager of the request in flight; null before execute.
    NetManager* manager = nullptr;
    /// Who hears the outcome; the owner writes it before execute.
    Kw_AppsDelegate* delegate = nullptr;

    /// Posts the request with the package name.
    void execute(const char* packageName);
    /// Reads the reply, fills the store on result 1 and tells the delegate.
    void onSuccess(const char* text) override;
    /// Tells the delegate RESULT_NETWORK_FAIL.
    void onFail() override;

private:
    void fail(int code);
};
