#include "gui/tree/TreeEditing.h"

#include "gui/common/Dialogs.h"
#include "gui/common/DroppedFiles.h"
#include "gui/tree/ReportTree.h"

#include <QDropEvent>
#include <QMenu>
#include <QMouseEvent>

namespace kv {

namespace {

QAction* item(QMenu* menu, const char* name)
{
    QAction* action = menu->addAction(QString());
    action->setObjectName(QLatin1String(name));
    return action;
}

} // namespace

TreeEditing::TreeEditing(ReportTree& tree, EditHistory& history, Dialogs& dialogs, QWidget& window)
    : QObject(&window), m_tree(tree), m_history(history), m_dialogs(dialogs), m_dropMenu(new QMenu(&window)),
      m_copy(item(m_dropMenu, "actionCopy")), m_move(item(m_dropMenu, "actionMove")),
      m_nodeMenu(new QMenu(&window)), m_delete(item(m_nodeMenu, "actionDelete")), m_viewport(tree.viewport())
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
    connect(&m_tree.treeModel(), &ReportTreeModel::clearing, this, &TreeEditing::forgetDrop);
    m_history.addObserver(this);
}

TreeEditing::~TreeEditing()
{
    m_history.removeObserver(this);
}

namespace {

bool changesDetails(const DocumentEdit& edit)
{
    switch (edit.kind()) {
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
        m_history.push(copy ? makeCopy(document, source, target) : makeMove(document, source, target));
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
        m_history.push(makeDelete(m_tree.document(), node));
    else
        emit treeRestructured();
}

int TreeEditing::recordsHeld() const
{
    return int(m_history.recordsHeld());
}

void TreeEditing::forgetDrop()
{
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

void TreeEditing::aboutToStep(const DocumentEdit& edit, EditStep step)
{
    if (edit.kind() != DocumentEdit::Kind::Delete) {
        // The selection follows its node wherever the edit puts it; the view is not to show it anew.
        m_treeWasQuiet = m_tree.blockSignals(true);
        return;
    }
    if (step != EditStep::Undone)
        if (const DocumentNode node = restoredNode(edit); node.isFile())
            m_deletedExpanded[&edit] = m_tree.isFileExpanded(*node.file);
}

void TreeEditing::stepped(const DocumentEdit& edit, EditStep step)
{
    if (edit.kind() != DocumentEdit::Kind::Delete) {
        m_tree.blockSignals(m_treeWasQuiet);
    } else if (step == EditStep::Undone) {
        const DocumentNode node = restoredNode(edit);
        if (const auto expanded = m_deletedExpanded.find(&edit); expanded != m_deletedExpanded.end()) {
            if (node.isFile())
                m_tree.setFileExpanded(*node.file, expanded->second);
            m_deletedExpanded.erase(expanded);
        }
        m_tree.setSelectedNode(node);
    }
    // A copy or move made from the drop's menu leaves the pages as they are.
    const bool copyOrMove =
        edit.kind() == DocumentEdit::Kind::Copy || edit.kind() == DocumentEdit::Kind::Move;
    if (step != EditStep::Done || !copyOrMove)
        emit treeRestructured();
    if (changesDetails(edit))
        emit detailsChanged();
}

} // namespace kv
