#include "gui/tree/ReportTree.h"

#include "gui/common/KeepsEscape.h"

#include <QCoreApplication>
#include <QDrag>
#include <QDragMoveEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMimeData>
#include <QPointer>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include <algorithm>
#include <cstddef>
#include <optional>
#include <utility>

namespace kv {

namespace {

const QString NODE_DRAG_FORMAT = QStringLiteral("application/x-kabview-tree-node");

// Names one tree of one running program.
QByteArray dragToken(const ReportTree* tree)
{
    return QByteArray::number(QCoreApplication::applicationPid()) + ' ' +
           QByteArray::number(reinterpret_cast<quintptr>(tree));
}

// A label edited in place takes Esc for itself: Esc leaves the label as it was, not the program.
class LabelDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override
    {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (editor)
            keepEscape(*editor);
        return editor;
    }
};

} // namespace

ReportTree::ReportTree(Document& document, QWidget* parent)
    : QTreeView(parent), m_model(new ReportTreeModel(document, this))
{
    setObjectName(QStringLiteral("reportTree"));
    setModel(m_model);
    setItemDelegate(new LabelDelegate(this));
    header()->hide();
    setIndentation(19);
    setIconSize(QSize(16, 16));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setUniformRowHeights(true);
    setRootIsDecorated(true);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(false);
    // The current node is the one shown; keep it marked when Qt moves it with nothing selected. A
    // click with Ctrl makes a node current before it selects it: the others stay.
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& current) {
        if (current.isValid() && !selectionModel()->hasSelection())
            selectionModel()->select(current,
                                     QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        emit selectedNodeChanged();
    });
    // Removing the selected nodes leaves the current one, which Qt moved, marked.
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, [this] {
        if (currentIndex().isValid() && !selectionModel()->hasSelection())
            selectionModel()->select(currentIndex(), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    });
    // Emptying the document leaves nothing selected, quietly as far as the selection goes.
    connect(m_model, &QAbstractItemModel::modelReset, this, &ReportTree::selectedNodeChanged);
    // A large file's entries are listed as the tree comes to the end of those it has.
    m_listMore.setSingleShot(true);
    m_listMore.setInterval(0);
    connect(&m_listMore, &QTimer::timeout, this, &ReportTree::listMoreInSight);
    const auto listMoreSoon = [this] { m_listMore.start(); };
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, listMoreSoon);
    connect(this, &QTreeView::expanded, this, listMoreSoon);
    // Listing more, until the tree is full.
    connect(m_model, &QAbstractItemModel::rowsInserted, this, listMoreSoon);
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, listMoreSoon);
}

void ReportTree::resizeEvent(QResizeEvent* event)
{
    QTreeView::resizeEvent(event);
    m_listMore.start();
}

QModelIndex ReportTree::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    // About as many rows as the tree lays out in a few hundredths of a second.
    constexpr std::size_t LISTED_AT_ONCE = 200'000;
    const Document& document = m_model->document();
    if (action == MoveEnd && document.fileCount() > 0) {
        DocumentFile& last = document.file(document.fileCount() - 1);
        if (isFileExpanded(last) && last.entryCount() > 0 && last.entryCount() <= LISTED_AT_ONCE)
            m_model->reveal({&last, last.entryCount() - 1});
    }
    return QTreeView::moveCursor(action, modifiers);
}

void ReportTree::listMoreInSight()
{
    const Document& document = m_model->document();
    const DocumentNode top = nodeAt(QPoint(0, 0));
    const DocumentNode bottom = nodeAt(QPoint(0, viewport()->height() - 1));
    const std::optional<std::size_t> first = document.indexOf(top.file);
    if (!first)
        return;
    // Below the last row there is empty space: every file down to the last one ends in sight.
    const std::size_t last =
        bottom ? document.indexOf(bottom.file).value_or(*first) : document.fileCount() - 1;
    for (std::size_t f = *first; f <= last; ++f) {
        const DocumentFile& file = document.file(f);
        if (!m_model->hasMoreToList(file) || !isFileExpanded(file))
            continue;
        // A file ends in sight when the bottom row lies past it or is its last listed entry.
        const bool endsInSight = !bottom || bottom.file != &file ||
                                 (bottom.entry && m_model->indexOf(bottom).row() + 1 >=
                                                      m_model->rowCount(m_model->indexOf({bottom.file, {}})));
        if (endsInSight)
            m_model->listMore(file);
    }
}

void ReportTree::setSelectedNode(const DocumentNode& node)
{
    const QModelIndex index = m_model->reveal(node);
    if (!index.isValid()) {
        selectionModel()->clear();
        return;
    }
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

DocumentNode ReportTree::topNode() const
{
    const Document& document = m_model->document();
    return document.fileCount() > 0 ? DocumentNode{&document.file(0), {}} : DocumentNode{};
}

void ReportTree::expandFiles(bool expand)
{
    const Document& document = m_model->document();
    for (std::size_t i = 0; i < document.fileCount(); ++i)
        setFileExpanded(document.file(i), expand);
}

void ReportTree::setFileExpanded(const DocumentFile& file, bool expand)
{
    setExpanded(m_model->indexOf({const_cast<DocumentFile*>(&file), {}}), expand);
}

bool ReportTree::isFileExpanded(const DocumentFile& file) const
{
    return isExpanded(m_model->indexOf({const_cast<DocumentFile*>(&file), {}}));
}

DocumentNode ReportTree::nextReport(const DocumentNode& from, bool forward,
                                    const std::function<bool(const DocumentNode&)>& wanted) const
{
    const Document& document = m_model->document();
    const auto files = std::ptrdiff_t(document.fileCount());
    const auto entries = [&document](std::ptrdiff_t file) {
        return std::ptrdiff_t(document.file(std::size_t(file)).entryCount());
    };
    // A place: a file, and an entry in it; -1 stands before the file's first entry.
    std::ptrdiff_t file = forward ? 0 : files - 1;
    std::ptrdiff_t entry = forward || file < 0 ? -1 : entries(file);
    if (const std::optional<std::size_t> at = document.indexOf(from.file)) {
        file = std::ptrdiff_t(*at);
        entry = from.entry ? std::ptrdiff_t(*from.entry) : -1;
    }
    for (;;) {
        if (forward) {
            ++entry;
            for (; file < files && entry >= entries(file); entry = 0)
                ++file;
            if (file >= files)
                return {};
        } else {
            --entry;
            while (entry < 0) {
                if (--file < 0)
                    return {};
                entry = entries(file) - 1;
            }
        }
        const DocumentNode node{&document.file(std::size_t(file)), std::size_t(entry)};
        if (wanted(node))
            return node;
    }
}

void ReportTree::rowsAboutToBeRemoved(const QModelIndex& under, int first, int last)
{
    QModelIndex removed = currentIndex();
    while (removed.isValid() && removed.parent() != under)
        removed = removed.parent();
    if (removed.isValid() && removed.row() >= first && removed.row() <= last) {
        const int rows = m_model->rowCount(under);
        const QModelIndex next = last + 1 < rows ? m_model->index(last + 1, 0, under)
                                 : first > 0     ? m_model->index(first - 1, 0, under)
                                                 : under;
        if (next.isValid())
            selectionModel()->setCurrentIndex(next, QItemSelectionModel::ClearAndSelect |
                                                        QItemSelectionModel::Rows);
    }
    QTreeView::rowsAboutToBeRemoved(under, first, last);
}

std::vector<DocumentNode> ReportTree::selectedNodes() const
{
    QModelIndexList rows = selectionModel()->selectedRows();
    // In the order of the tree: by file, then by entry.
    std::ranges::sort(rows, [](const QModelIndex& a, const QModelIndex& b) {
        const auto place = [](const QModelIndex& i) {
            return i.parent().isValid() ? std::pair{i.parent().row(), i.row()} : std::pair{i.row(), -1};
        };
        return place(a) < place(b);
    });
    std::vector<DocumentNode> nodes;
    for (const QModelIndex& row : rows)
        nodes.push_back(m_model->nodeOf(row));
    if (nodes.empty() && selectedNode())
        nodes.push_back(selectedNode());
    return nodes;
}

QItemSelectionModel::SelectionFlags ReportTree::selectionCommand(const QModelIndex& index,
                                                                 const QEvent* event) const
{
    if (!index.isValid())
        return QItemSelectionModel::NoUpdate;
    const QItemSelectionModel::SelectionFlags command = QTreeView::selectionCommand(index, event);
    return command == QItemSelectionModel::NoUpdate ? command : command | QItemSelectionModel::Rows;
}

void ReportTree::setMarks(NodeMarks marks)
{
    m_model->setMarks(std::move(marks));
    refreshMarks();
}

void ReportTree::refreshMarks()
{
    viewport()->update();
}

QMimeData* ReportTree::nodeDragData() const
{
    auto* mime = new QMimeData;
    mime->setData(NODE_DRAG_FORMAT, dragToken(this));
    return mime;
}

bool ReportTree::isNodeDrag(const QMimeData* mime) const
{
    return mime && mime->hasFormat(NODE_DRAG_FORMAT) && mime->data(NODE_DRAG_FORMAT) == dragToken(this);
}

void ReportTree::afterDrag(std::function<void()> action)
{
    if (m_dragging)
        m_afterDrag.push_back(std::move(action));
    else
        action();
}

void ReportTree::startDrag(Qt::DropActions)
{
    // The left button drags the selected node; the drop's own answer is never acted on here.
    if (!selectedNode().file || !(QGuiApplication::mouseButtons() & Qt::LeftButton))
        return;
    auto* drag = new QDrag(this);
    drag->setMimeData(nodeDragData());
    const QPointer<ReportTree> self(this);
    m_dragging = true;
    drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::MoveAction);
    if (!self)
        return;
    m_dragging = false;
    // What the drop asked for runs once the drag has let go of the pointer (a menu needs it).
    for (auto& action : std::exchange(m_afterDrag, {}))
        action();
}

void ReportTree::dragEnterEvent(QDragEnterEvent* event)
{
    if (isNodeDrag(event->mimeData()) || event->mimeData()->hasUrls())
        event->acceptProposedAction();
    else
        event->ignore();
}

void ReportTree::dragMoveEvent(QDragMoveEvent* event)
{
    const int margin = autoScrollMargin();
    const QRect inner = viewport()->rect().adjusted(margin, margin, -margin, -margin);
    if (hasAutoScroll() && !inner.contains(event->position().toPoint()))
        startAutoScroll();
}

void ReportTree::dropEvent(QDropEvent*)
{
    stopAutoScroll();
}

} // namespace kv
