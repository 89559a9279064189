#pragma once

class FavouritesStore;
class LogoLoader;
class StationListView;

// The favourites list shows, beside each favourite that has one, its logo, no taller than a
// line of the list so that the list keeps its rows; favourites without a logo show none.
void ShowFavouriteLogos(StationListView &view, FavouritesStore &favourites, LogoLoader &loader);
