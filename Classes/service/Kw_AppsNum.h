#pragma once
// The launch request asking how many recommended apps the main menu shows.

#include "service/NetManager.h"

/// Hears how Kw_AppsNum ended.
class Kw_AppsNumDelegate {
public:
    /// The reply had result 1 and its store is filled.
    virtual void onKw_AppsNumSuccess() = 0;
    /// code: RESULT_NETWORK_FAIL (-999) when no readable reply came, else the service's own result.
    virtual void onKw_AppsNumFail(int code) = 0;

protected:
    ~Kw_AppsNumDelegate() = default;
};

/// One issue of the request; the owner makes a fresh object for every issue and keeps it until the reply.
class Kw_AppsNum final : public NetManagerDelegate {
public:
    Kw_AppsNum() = default;
    /// Deletes the manager, which detaches a request still in flight.
    ~Kw_AppsNum();
    Kw_AppsNum(const Kw_AppsNum&) = delete;
    Kw_AppsNum& operator=(const Kw_AppsNum&) = delete;

    /// The manager of the request in flight; null before execute.
    NetManager* manager = nullptr;
    /// Who hears the outcome; the owner writes it before execute.
    Kw_AppsNumDelegate* delegate = nullptr;

    /// Posts the request.
    void execute();
    /// Reads the reply, fills the store on result 1 and tells the delegate.
    void onSuccess(const char* text) override;
    /// Tells the delegate RESULT_NETWORK_FAIL.
    void onFail() override;

private:
    void fail(int code);
};
