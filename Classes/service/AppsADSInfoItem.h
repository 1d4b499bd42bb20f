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

    std::string PackageName;
    std::string LinkUrl;
    std::string ImageUrl;
    std::string Title;
    std::string Content;
    std::string IconUrl;
};
