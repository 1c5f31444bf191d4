#include "gui/files/UnsavedChanges.h"

#include "gui/common/Dialogs.h"
#include "gui/files/Saving.h"
#include "gui/tree/ReportTree.h"

namespace kv {

namespace {

enum Choice
{
    SAVE,
    DISCARD,
    CANCEL
};

} // namespace

QList<TreeNode*> filesWithUnsavedChanges(const ReportTree& tree)
{
    QList<TreeNode*> files;
    for (int i = 0; i < tree.fileNodeCount(); ++i)
        if (tree.fileNode(i)->hasUnsavedChanges())
            files.append(tree.fileNode(i));
    return files;
}

bool settleUnsavedChanges(const ReportTree& tree, Saving& saving, Dialogs& dialogs, QWidget& window)
{
    const QList<TreeNode*> files = filesWithUnsavedChanges(tree);
    if (files.isEmpty())
        return true;
    const Language language = dialogs.language();
    QStringList names;
    for (const TreeNode* file : files)
        names.append(file->label());
    const Message question{
        Message::Kind::Question,
        loadText("PROGNAME", language),
        loadText("STR_UNSAVEDFILES", language).arg(names.join(QLatin1Char('\n'))),
        {loadText("BTN_SAVE", language), loadText("BTN_DISCARD", language), loadText("BTN_CANCEL", language)},
        SAVE,
        CANCEL};
    switch (dialogs.showMessage(&window, question)) {
    case SAVE:
        for (TreeNode* file : files)
            if (!saving.saveFile(*file))
                return false;
        return true;
    case DISCARD:
        return true;
    default:
        return false;
    }
}

} // namespace kv
