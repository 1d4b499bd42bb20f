#pragma once
// One advertised app of the launch overlays, as the service describes it.

#include <string>

#include "engine/Ref.h"

/// A reference-counted record of one ad entry of the full-screen overlay or the recommended-app dialog.
class AppsADSInfoItem : public engine::Ref {
public:
    /// A new, autoreleased record with empty strings.
    static AppsADSInfoItem* create();
    /// Always succeeds.
    virtual bool init();

    /// The advertised app's package name; the overlays rotate by it.
    std::string PackageName;
    /// The page opened for it.
    std::string LinkUrl;
    /// The full-screen picture (full-screen overlay only).
    std::string ImageUrl;
    /// The title shown in the dialog.
    std::string Title;
    /// The text shown in the dialog.
    std::string Content;
    /// The icon shown in the dialog.
    std::string IconUrl;
};
