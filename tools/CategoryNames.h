#pragma once

#include "CatalogueFiles.h"

#include <QByteArrayView>

#include <optional>

// The names the tool gives the categories on its command line and in its reports:
// "tv", "radio", "cams" and "favourites".
const char *CategoryName(Category category);

// The category of a name; "fav", the stem of its files, also names the favourites.
std::optional<Category> CategoryNamed(QByteArrayView name);
