#pragma once

class OpenBox;

// The headless player's hand on a card-opening screen: closes a shown detail card, else taps the screen
// (which closes it after the last card). False when there is no screen shown.
bool TapThroughCards(OpenBox* screen);
