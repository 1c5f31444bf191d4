#include "gui/tree/TreeEditing.h"

#include "gui/common/Dialogs.h"
#include "gui/common/DroppedFiles.h"
#include "gui/tree/ReportTree.h"
#include "gui/tree/TreeCommands.h"

#include <QDropEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QUndoStack>

namespace kv {

namespace {

QAction* item(QMenu* menu, const char* name)
{
    QAction* action = menu->addAction(QString());
    action->setObjectName(QLatin1String(name));
    return action;
}

} // namespace

TreeEditing::TreeEditing(ReportTree& tree, Dialogs& dialogs, QWidget& window)
    : QObject(&window), m_tree(tree), m_dialogs(dialogs), m_history(new QUndoStack(this)),
      m_dropMenu(new QMenu(&window)), m_copy(item(m_dropMenu, "actionCopy")),
      m_move(item(m_dropMenu, "actionMove")), m_nodeMenu(new QMenu(&window)),
      m_delete(item(m_nodeMenu, "actionDelete")), m_viewport(tree.viewport())
{
    setObjectName(QStringLiteral("treeEditing"));
    m_dropMenu->setObjectName(QStringLiteral("treeDropMenu"));
    m_nodeMenu->setObjectName(QStringLiteral("treeNodeMenu"));
    connect(m_copy, &QAction::triggered, this, [this] { runDropCommand(true); });
    connect(m_move, &QAction::triggered, this, [this] { runDropCommand(false); });
    connect(m_delete, &QAction::triggered, this, &TreeEditing::deleteSelected);
    // The Delete key deletes the selected node while the tree has the focus.
    m_delete->setShortcut(QKeySequence::Delete);
    m_delete->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    m_tree.addAction(m_delete);
    m_viewport->installEventFilter(this);
    // The edits hold entries of the document: a document emptied leaves nothing to undo.
    connect(&m_tree.treeModel(), &ReportTreeModel::clearing, this, &TreeEditing::forget);
    connect(m_history, &QUndoStack::indexChanged, this, &TreeEditing::historyChanged);
    connect(m_history, &QUndoStack::canUndoChanged, this, &TreeEditing::historyChanged);
    connect(m_history, &QUndoStack::canRedoChanged, this, &TreeEditing::historyChanged);
}

namespace {

bool changesDetails(const TreeCommand* command)
{
    if (!command)
        return false;
    switch (command->kind()) {
    case DocumentEdit::Kind::Label:
    case DocumentEdit::Kind::TestTime:
    case DocumentEdit::Kind::Plan:
    case DocumentEdit::Kind::NewJob:
        return true;
    case DocumentEdit::Kind::Copy:
    case DocumentEdit::Kind::Move:
    case DocumentEdit::Kind::Delete:
        break;
    }
    return false;
}

} // namespace

void TreeEditing::addNodeMenuItem(QAction* action)
{
    m_nodeMenu->addAction(action);
}

void TreeEditing::run(std::unique_ptr<DocumentEdit> edit)
{
    auto* command = new TreeCommand(m_tree, std::move(edit));
    const bool details = changesDetails(command);
    m_history->push(command);
    emit treeRestructured();
    if (details)
        emit detailsChanged();
}

void TreeEditing::retranslate(Language language)
{
    m_copy->setText(loadText("MENU_COPY", language));
    m_move->setText(loadText("MENU_MOVE", language));
    m_delete->setText(loadText("MENU_DELETE", language));
}

bool TreeEditing::eventFilter(QObject* watched, QEvent* event)
{
    // The viewport is compared, not asked for: its events also come while the tree is going.
    if (watched == m_viewport) {
        switch (event->type()) {
        case QEvent::DragMove:
            dragOver(static_cast<QDragMoveEvent*>(event));
            break;
        case QEvent::Drop:
            drop(static_cast<QDropEvent*>(event));
            break;
        case QEvent::MouseButtonRelease:
            mouseReleased(static_cast<QMouseEvent*>(event));
            break;
        default:
            break;
        }
    }
    // The tree sees every event too, to scroll along with a drag.
    return QObject::eventFilter(watched, event);
}

void TreeEditing::dragOver(QDragMoveEvent* event)
{
    // Files anywhere; the selected node of this tree only onto a node of another file; nothing else.
    // An ignored move shows the pointer of a refused drop.
    const bool taken = m_tree.isNodeDrag(event->mimeData())
                           ? acceptsDrop(m_tree.selectedNode(), m_tree.nodeAt(event->position().toPoint()))
                           : !localFiles(event->mimeData()).isEmpty();
    if (taken)
        event->acceptProposedAction();
    else
        event->ignore();
}

void TreeEditing::drop(QDropEvent* event)
{
    if (!m_tree.isNodeDrag(event->mimeData())) {
        const QStringList files = localFiles(event->mimeData());
        if (!files.isEmpty()) {
            event->acceptProposedAction();
            emit filesDropped(files);
        }
        return;
    }
    event->acceptProposedAction();
    const QPoint pos = event->position().toPoint();
    m_dropTarget = m_tree.indexAt(pos);
    m_dragSource = m_tree.currentIndex();
    if (!m_dropTarget.isValid())
        return;
    // The menu opens once the drag has let go of the pointer.
    const QPoint at = m_tree.viewport()->mapToGlobal(pos);
    m_tree.afterDrag([this, at] { m_dialogs.popup(*m_dropMenu, at); });
}

void TreeEditing::runDropCommand(bool copy)
{
    // The remembered nodes may have been removed since the drop; the display is left as it is.
    const DocumentNode source = dragSource();
    const DocumentNode target = dropTarget();
    if (acceptsDrop(source, target)) {
        Document& document = m_tree.document();
        m_history->push(new TreeCommand(m_tree, copy ? makeCopy(document, source, target)
                                                     : makeMove(document, source, target)));
    }
    m_tree.viewport()->update();
    m_dragSource = QPersistentModelIndex();
    m_dropTarget = QPersistentModelIndex();
}

void TreeEditing::mouseReleased(QMouseEvent* event)
{
    const DocumentNode selected = m_tree.selectedNode();
    if (event->button() != Qt::RightButton || !selected.file)
        return;
    m_tree.setSelectedNode(selected);
    m_dialogs.popup(*m_nodeMenu, m_tree.viewport()->mapToGlobal(event->position().toPoint()));
}

void TreeEditing::deleteSelected()
{
    if (const DocumentNode node = m_tree.selectedNode(); node.file)
        m_history->push(new TreeCommand(m_tree, makeDelete(m_tree.document(), node)));
    emit treeRestructured();
}

void TreeEditing::undo()
{
    if (m_history->canUndo()) {
        const bool details = changesDetails(commandAt(0));
        m_history->undo();
        emit treeRestructured();
        if (details)
            emit detailsChanged();
    }
}

void TreeEditing::redo()
{
    if (m_history->canRedo()) {
        const bool details = changesDetails(commandAt(1));
        m_history->redo();
        emit treeRestructured();
        if (details)
            emit detailsChanged();
    }
}

bool TreeEditing::canUndo() const
{
    return m_history->canUndo();
}

bool TreeEditing::canRedo() const
{
    return m_history->canRedo();
}

int TreeEditing::recordsHeld() const
{
    std::size_t held = 0;
    for (int i = 0; i < m_history->count(); ++i)
        held += static_cast<const TreeCommand*>(m_history->command(i))->recordsHeld();
    return int(held);
}

void TreeEditing::forget()
{
    m_history->clear();
    m_dragSource = QPersistentModelIndex();
    m_dropTarget = QPersistentModelIndex();
}

DocumentNode TreeEditing::dragSource() const
{
    return m_tree.treeModel().nodeOf(m_dragSource);
}

DocumentNode TreeEditing::dropTarget() const
{
    return m_tree.treeModel().nodeOf(m_dropTarget);
}

const TreeCommand* TreeEditing::commandAt(int offset) const
{
    const int index = m_history->index() - 1 + offset;
    return index >= 0 && index < m_history->count()
               ? static_cast<const TreeCommand*>(m_history->command(index))
               : nullptr;
}

QString TreeEditing::undoText(Language language) const
{
    const TreeCommand* command = commandAt(0);
    return command ? loadText("MENU_UNDOCOMMAND", language).arg(command->describe(language))
                   : loadText("MENU_UNDO", language);
}

QString TreeEditing::redoText(Language language) const
{
    const TreeCommand* command = commandAt(1);
    return command ? loadText("MENU_REDOCOMMAND", language).arg(command->describe(language))
                   : loadText("MENU_REDO", language);
}

} // namespace kv
