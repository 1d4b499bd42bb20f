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

    /// The app's package name, for its store page.
    std::string PackageName;
    /// The name shown under the icon.
    std::string AppName;
    /// One line about the app.
    std::string AppContent;
    /// Where its icon is downloaded from.
    std::string AppIconUrl;
    /// The page opened for it.
    std::string LinkUrl;
    /// Where the main menu put its button.
    float x = 0.0f;
    /// Where the main menu put its button.
    float y = 0.0f;
};
