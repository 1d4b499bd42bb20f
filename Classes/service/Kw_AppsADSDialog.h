#pragma once
// The launch request asking which apps the recommended-app dialog advertises.

#include "service/AppsADSInfo.h"
#include "service/AppsADSRequest.h"

/// Hears how Kw_AppsADSDialog ended.
class Kw_AppsADSDialogDelegate {
public:
    /// The reply had result 1 and its store is filled.
    virtual void onKw_AppsADSDialogSuccess() = 0;
    /// code: RESULT_NETWORK_FAIL (-999) when no readable reply came, else the service's own result.
    virtual void onKw_AppsADSDialogFail(int code) = 0;

protected:
    ~Kw_AppsADSDialogDelegate() = default;
};

/// What sets Kw_AppsADSDialog apart from the full-screen overlay's request.
struct Kw_AppsADSDialogKind {
    using Delegate = Kw_AppsADSDialogDelegate;
    static constexpr const char* kPath = "AppsADS/AppsADSDialog.jsp";
    /// The dialog shows an icon, never a full picture, so its entries carry no "ImageUrl".
    static constexpr bool kReadsImageUrl = false;
    static engine::Vector<AppsADSInfoItem*>& list() { return AppsADSInfo::ADSDialogList; }
    static void succeeded(Delegate& delegate) { delegate.onKw_AppsADSDialogSuccess(); }
    static void failed(Delegate& delegate, int code) { delegate.onKw_AppsADSDialogFail(code); }
};

/// One issue of the request, filling AppsADSInfo::ADSDialogList; manager, delegate, execute, onSuccess and
/// onFail are AppsADSRequest's.
class Kw_AppsADSDialog final : public AppsADSRequest<Kw_AppsADSDialogKind> {
public:
    Kw_AppsADSDialog() = default;
};
