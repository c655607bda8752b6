#pragma once

// The character's appearance as a table of its fields: what the resets and a photo's look
// walk, so that each lists no field of its own. The globals themselves are in
// AppearanceState.h; this header is all a look's reader or writer needs.

#include <optional>
#include <string>
#include <variant>
#include <vector>

/// One appearance global, under its own name (a look's JSON uses it). Numbers take the values
/// `low` … `high`. FullAppearanceReset sets it to `full`, MainScreenAppearanceReset to
/// `mainScreen`; nullopt: that reset leaves it as it is.
struct AppearanceField {
    const char* name;
    std::variant<int*, float*, std::string*> value;
    double low = 0, high = 0;
    std::optional<double> full, mainScreen;
};

/// Every field, in the order AppearanceState.h declares them.
const std::vector<AppearanceField>& appearanceFields();
