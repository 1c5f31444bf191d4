#pragma once
// Menu mnemonics (Alt+F for File) in whatever language the captions are: each item of a menu gets a
// letter of its own, the first letter of a word where it can.

#include <QString>
#include <QStringList>

class QMenu;
class QMenuBar;

namespace kv {

// The caption without its mnemonic mark ("E&xit" gives "Exit"; "&&" stays one "&").
QString withoutMnemonic(const QString& caption);

// `captions` with a mnemonic each, none twice (case-insensitive): the first letter of the first
// word whose first letter is free, else the first free letter or digit, else none.
QStringList withMnemonics(const QStringList& captions);

// Gives every item of `menu` a mnemonic as withMnemonics does, anew from its captions as they
// stand; submenus too, each on its own.
void assignMnemonics(QMenu& menu);
// The same for the menus of `bar` and all their items.
void assignMnemonics(QMenuBar& bar);

} // namespace kv
