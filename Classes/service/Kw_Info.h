#pragma once
// The launch request asking whether the service demands a direct update.

#include "service/NetManager.h"

/// Hears how Kw_Info ended.
class Kw_InfoDelegate {
public:
    /// The reply had result 1 and its store is filled.
    virtual void onKw_InfoSuccess() = 0;
    /// code: RESULT_NETWORK_FAIL (-999) when no readable reply came, else the service's own result.
    virtual void onKw_InfoFail(int code) = 0;

protected:
    ~Kw_InfoDelegate() = default;
};

/// One issue of the request; the owner makes a fresh object for every issue and keeps it until the reply.
class Kw_Info final : public NetManagerDelegate {
public:
    Kw_Info() = default;
    /// Deletes the manager, which detaches a request still in flight.
    ~Kw_Info();
    Kw_Info(const Kw_Info&) = delete;
    Kw_Info& operator=(const Kw_Info&) = delete;

    /// The manager of the request in flight; null before execute.
    NetManager* manager = nullptr;
    /// Who hears the outcome; the owner writes it before execute.
    Kw_InfoDelegate* delegate = nullptr;

    /// Posts the request.
    void execute();
    /// Reads the reply, fills the store on result 1 and tells the delegate.
    void onSuccess(const char* text) override;
    /// Tells the delegate RESULT_NETWORK_FAIL.
    void onFail() override;

private:
    void fail(int code);
};
