/*
 * Maps categories to the tool's names and back, and accepts "fav" as a second name for the
 * favourites.
 */
#include "CategoryNames.h"

namespace {

// Indexed by Category value, so the order of the names must follow the order of the enum.
constexpr std::array<const char *, CategoryCount> Names = {"tv", "radio", "cams", "favourites"};

} // namespace

const char *CategoryName(Category category)
{
    return Names[category];
}

std::optional<Category> CategoryNamed(QByteArrayView name)
{
    for (int category = 0; category < CategoryCount; ++category) {
        if (name == Names[size_t(category)])
            return Category(category);
    }
    if (name == "fav")
        return FavouritesCategory;
    return std::nullopt;
}
