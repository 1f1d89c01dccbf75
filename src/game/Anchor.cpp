// SPDX-License-Identifier: MIT
// Keeps the game library non-empty while its folders fill in.
namespace deckguard {
int gameLibraryAnchor = 0;
}
