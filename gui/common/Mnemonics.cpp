/*
 * Chooses menu mnemonics by stripping the marks captions already have, picking a free letter for
 * each in order, and writing the marks back. Earlier items choose first, so the order of a menu
 * decides who gets a contested letter. Each menu starts with no letters used, so submenus may
 * repeat their parent's.
 */
#include "gui/common/Mnemonics.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QStringList>

namespace kv {

namespace {

// Where the mnemonic of `caption` goes: an index into it, or -1.
qsizetype mnemonicAt(const QString& caption, QSet<QChar>& used)
{
    const auto free = [&](qsizetype i) {
        const QChar c = caption[i].toLower();
        return caption[i].isLetterOrNumber() && !used.contains(c);
    };
    // First pass: starts of words. With "f" taken, "Find Next" gets N, while "Find" finds nothing
    // here and gets "i" from the second pass.
    for (qsizetype i = 0; i < caption.size(); ++i)
        if ((i == 0 || !caption[i - 1].isLetterOrNumber()) && caption[i].isLetter() && free(i))
            return i;
    for (qsizetype i = 0; i < caption.size(); ++i)
        if (free(i))
            return i;
    return -1;
}

void assign(const QList<QAction*>& actions)
{
    QList<QAction*> items;
    QStringList captions;
    for (QAction* action : actions)
        if (!action->isSeparator() && !action->text().isEmpty()) {
            items << action;
            captions << withoutMnemonic(action->text());
        }
    const QStringList marked = withMnemonics(captions);
    // Unchanged captions are not set again, which spares needless change notices from the actions.
    for (qsizetype i = 0; i < items.size(); ++i)
        if (items[i]->text() != marked[i])
            items[i]->setText(marked[i]);
}

} // namespace

// An "&" at the very end has nothing to mark and is kept as it is.
QString withoutMnemonic(const QString& caption)
{
    QString plain;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == QLatin1Char('&') && i + 1 < caption.size())
            ++i; // "&x" is x, "&&" is "&"
        plain += caption[i];
    }
    return plain;
}

// The captions must be plain, as every "&" in them is doubled: with "s" taken, "Save & Exit"
// becomes "Save && &Exit".
QStringList withMnemonics(const QStringList& captions)
{
    QSet<QChar> used;
    QStringList marked;
    for (const QString& caption : captions) {
        const qsizetype at = mnemonicAt(caption, used);
        QString text;
        for (qsizetype i = 0; i < caption.size(); ++i) {
            if (i == at)
                text += QLatin1Char('&');
            text += caption[i];
            if (caption[i] == QLatin1Char('&'))
                text += QLatin1Char('&'); // a plain "&" of the caption
        }
        if (at >= 0)
            used.insert(caption[at].toLower());
        marked << text;
    }
    return marked;
}

void assignMnemonics(QMenu& menu)
{
    assign(menu.actions());
    for (QAction* action : menu.actions())
        if (QMenu* submenu = action->menu())
            assignMnemonics(*submenu);
}

void assignMnemonics(QMenuBar& bar)
{
    assign(bar.actions());
    for (QAction* action : bar.actions())
        if (QMenu* menu = action->menu())
            assignMnemonics(*menu);
}

} // namespace kv
