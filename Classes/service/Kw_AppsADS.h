#pragma once
// The launch request asking which apps the full-screen overlay advertises.

#include "service/AppsADSInfo.h"
#include "service/AppsADSRequest.h"

/// Hears how Kw_AppsADS ended.
class Kw_AppsADSDelegate {
public:
    /// The reply had result 1 and its store is filled.
    virtual void onKw_AppsADSSuccess() = 0;
    /// code: RESULT_NETWORK_FAIL (-999) when no readable reply came, else the service's own result.
    virtual void onKw_AppsADSFail(int code) = 0;

protected:
    ~Kw_AppsADSDelegate() = default;
};

/// What sets Kw_AppsADS apart from the dialog's request.
struct Kw_AppsADSKind {
    using Delegate = Kw_AppsADSDelegate;
    static constexpr const char* kPath = "AppsADS/AppsADS.jsp";
    /// The full-screen overlay shows each entry's picture.
    static constexpr bool kReadsImageUrl = true;
    static engine::Vector<AppsADSInfoItem*>& list() { return AppsADSInfo::ADSList; }
    static void succeeded(Delegate& delegate) { delegate.onKw_AppsADSSuccess(); }
    static void failed(Delegate& delegate, int code) { delegate.onKw_AppsADSFail(code); }
};

/// One issue of the request, filling AppsADSInfo::ADSList; manager, delegate, execute, onSuccess and onFail are
/// AppsADSRequest's.
class Kw_AppsADS final : public AppsADSRequest<Kw_AppsADSKind> {
public:
    Kw_AppsADS() = default;
};
