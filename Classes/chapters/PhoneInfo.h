#pragma once
// The rows of the prayer list on chapter 16's phone: one record per prayer, kept in a list that lives as long as
// the game and is filled afresh each time the chapter is built.

#include <string>

#include "engine/Ref.h"
#include "engine/Vector.h"

/// One row of the prayer list: its number, its text and where it sits in the list.
class PhoneInfoItem : public engine::Ref {
public:
    /// A new record (autoreleased), or null when it could not be made.
    static PhoneInfoItem* create();
    /// Allocates only; create() also initialises.
    PhoneInfoItem();
    ~PhoneInfoItem() override;
    /// Second construction step; true.
    virtual bool init();

    /// The row number, 0 to 9.
    int index;
    /// The prayer's number and a point, then the prayer.
    std::string text;
    /// The row's left edge in the list's inner area.
    float x;
    /// The row's distance from the top of the list's inner area.
    float y;
};

/// The prayer list's records; no instances.
class PhoneInfo {
public:
    /// The records, retained, for the whole run of the game.
    static engine::Vector<PhoneInfoItem*> phoneInfoList;
    /// Empties the list, releasing the records.
    static void reSet();

    PhoneInfo() = delete;
};
