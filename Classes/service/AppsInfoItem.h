#pragma once
// One recommended app of the main menu's list, as the service describes it.

#include <string>

#include "engine/Ref.h"

/// A reference-counted record of one recommended app; the main menu keeps its button position in x and y.
class AppsInfoItem : public engine::Ref {
public:
    /// A new, autoreleased record with empty strings and position 0, 0.
    static AppsInfoItem* create();
    /// Always succeeds.
    virtual bool init();

    std::string PackageName;
    std::string AppName;
    std::string AppContent;
    std::string AppIconUrl;
    std::string LinkUrl;
    float x = 0.0f;
    float y = 0.0f;
};
