#pragma once
// The one body of the two launch requests for the ad overlays' lists, Kw_AppsADS and Kw_AppsADSDialog. They
// differ only in their path, their store, whether an entry's picture is read, and their delegate's names.

#include "engine/Vector.h"
#include "service/AppsADSInfoItem.h"
#include "service/NetManager.h"
#include "service/ServiceReply.h"

/// What the two ad-list requests do whatever their delegate: post the form and fill a list from the reply.
class AppsADSRequestBody {
public:
    /// Replaces manager by a new one that reports to self and posts path with the package name in Base64.
    static void execute(NetManager*& manager, NetManagerDelegate* self, const char* path, const char* packageName);
    /// The reply's result code; on 1, list has been emptied and refilled with the reply's entries in order, each
    /// with its "ImageUrl" only when readsImageUrl.
    static int read(const char* text, engine::Vector<AppsADSInfoItem*>& list, bool readsImageUrl);
};

/// One issue of an ad-list request; the owner makes a fresh object for every issue and keeps it until the reply.
/// Kind names what sets the request apart: Delegate (its delegate interface), kPath, kReadsImageUrl, list() (its
/// store), succeeded(delegate) and failed(delegate, code).
template <class Kind> class AppsADSRequest : public NetManagerDelegate {
public:
    AppsADSRequest(const AppsADSRequest&) = delete;
    AppsADSRequest& operator=(const AppsADSRequest&) = delete;

    /// The manager of the request in flight; null before execute.
    NetManager* manager = nullptr;
    /// Who hears the outcome; the owner writes it before execute.
    typename Kind::Delegate* delegate = nullptr;

    /// Posts the request with the package name.
    void execute(const char* packageName) { AppsADSRequestBody::execute(manager, this, Kind::kPath, packageName); }
    /// Reads the reply, fills the store on result 1 and tells the delegate.
    void onSuccess(const char* text) override {
        report(AppsADSRequestBody::read(text, Kind::list(), Kind::kReadsImageUrl));
    }
    /// Tells the delegate RESULT_NETWORK_FAIL.
    void onFail() override { report(RESULT_NETWORK_FAIL); }

protected:
    AppsADSRequest() = default;
    /// Deletes the manager, which detaches a request still in flight.
    ~AppsADSRequest() { delete manager; }

private:
    void report(int code) {
        if (!delegate)
            return;
        if (code == 1)
            Kind::succeeded(*delegate);
        else
            Kind::failed(*delegate, code);
    }
};
