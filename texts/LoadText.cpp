/*
 * Looks up interface texts by key in two tables built from compiled-in resources. The first lookup
 * registers the resource and parses both tables, whichever was asked for; later lookups only read
 * the hashes. The loaders for cached texts and pair names go through the same lookup and convert
 * the result to UTF-8.
 */
#include "texts/LoadText.h"

#include <QFile>
#include <QHash>

// The tables are compiled into this library; name their resource so that the linker keeps it.
static void initTextResources()
{
    // The macro has to be used outside any namespace, which is why this function stands before kv.
    Q_INIT_RESOURCE(texts);
}

namespace kv {

namespace {

// One table file: KEY, a tab, the text in double quotes with \t and \\ escapes; # starts a comment.
QHash<QByteArray, QString> readTable(const QString& resource)
{
    QHash<QByteArray, QString> table;
    QFile file(resource);
    // An unreadable resource gives an empty table, and as tableOf keeps what it gets, its texts
    // stay empty for the whole run.
    if (!file.open(QIODevice::ReadOnly))
        return table;
    const QList<QByteArray> lines = file.readAll().split('\n');
    for (const QByteArray& line : lines) {
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const qsizetype tab = line.indexOf('\t');
        // The text needs two separate quotes, so tab + 3 is the least size: KEY, a tab and "" pass
        // as an empty text, a single quote does not. A line ending in a carriage return is skipped
        // too, as its last byte is not a quote.
        if (tab < 0 || line.size() < tab + 3 || line[tab + 1] != '"' || !line.endsWith('"'))
            continue;
        // For K, a tab and "ab" the size is 6 and the tab is at 1, so 2 bytes are taken from
        // position 3: ab.
        const QByteArray quoted = line.mid(tab + 2, line.size() - tab - 3);
        QByteArray text;
        for (qsizetype i = 0; i < quoted.size(); ++i) {
            if (quoted[i] == '\\' && i + 1 < quoted.size()) {
                ++i;
                text += quoted[i] == 't' ? '\t' : quoted[i];
            } else {
                text += quoted[i];
            }
        }
        // A key that occurs twice keeps its last text.
        table.insert(line.left(tab), QString::fromUtf8(text));
    }
    return table;
}

// The resource must be registered before either table is read, so the order of these statics
// matters. The reference stays valid between calls, as the tables are static.
const QHash<QByteArray, QString>& tableOf(TextTable table)
{
    // Read once; the tables never change during a run.
    static const bool initialised = (initTextResources(), true);
    Q_UNUSED(initialised);
    static const QHash<QByteArray, QString> eng = readTable(QStringLiteral(":/texts/ENG_STRING.txt"));
    static const QHash<QByteArray, QString> rus = readTable(QStringLiteral(":/texts/RUS_STRING.txt"));
    return table == TextTable::RUS_STRING ? rus : eng;
}

std::string utf8(const char* key, TextTable table)
{
    return loadText(key, table).toStdString();
}

} // namespace

QString loadText(const char* key, TextTable table)
{
    return tableOf(table).value(QByteArray(key));
}

// Keys are plain strings that the compiler cannot check: a misspelt one leaves its field empty
// without any error.
CachedTexts loadCachedTexts(TextTable t)
{
    CachedTexts c;
    c.MENU_DEVICEIP = utf8("MENU_DEVICEIP", t);
    c.STR_CANNSAVEFILE = utf8("STR_CANNSAVEFILE", t);
    c.STR_ERROR = utf8("STR_ERROR", t);
    c.STR_MEASUREDBY = utf8("STR_MEASUREDBY", t);
    c.STR_WIREMAPGOOD = utf8("STR_WIREMAPGOOD", t);
    c.STR_WIREMAPBAD = utf8("STR_WIREMAPBAD", t);
    c.STR_WIREMAPNOTMEAS = utf8("STR_WIREMAPNOTMEAS", t);
    c.STR_USERKUKOR = utf8("STR_USERKUKOR", t);
    c.STR_LENGTHM = utf8("STR_LENGTHM", t);
    c.STR_LENGTHNOTMEAS = utf8("STR_LENGTHNOTMEAS", t);
    c.STR_NOISEDB = utf8("STR_NOISEDB", t);
    c.STR_NOISENOTMEAS = utf8("STR_NOISENOTMEAS", t);
    c.STR_RESISTANCEOHM = utf8("STR_RESISTANCEOHM", t);
    c.STR_RESISTANCENOTMEAS = utf8("STR_RESISTANCENOTMEAS", t);
    c.STR_ATTENUATIONPASSSTD = utf8("STR_ATTENUATIONPASSSTD", t);
    c.STR_ATTENUATIONNOTPASSSTD = utf8("STR_ATTENUATIONNOTPASSSTD", t);
    c.STR_ATTENUATIONNOTMEAS = utf8("STR_ATTENUATIONNOTMEAS", t);
    c.STR_NEXTPASSSTD = utf8("STR_NEXTPASSSTD", t);
    c.STR_NEXTNOTPASSSTD = utf8("STR_NEXTNOTPASSSTD", t);
    c.STR_NEXTNOTMEAS = utf8("STR_NEXTNOTMEAS", t);
    c.STR_CABLEPASSSTD = utf8("STR_CABLEPASSSTD", t);
    c.STR_CABLENOTPASSSTD = utf8("STR_CABLENOTPASSSTD", t);
    c.STR_ERRORATLINE = utf8("STR_ERRORATLINE", t);
    return c;
}

PairNameList loadPairNames(TextTable t)
{
    return {utf8("STR_PAIR_TX", t), utf8("STR_PAIR_RX", t), utf8("STR_PAIR_BI3", t), utf8("STR_PAIR_BI4", t)};
}

// Same order as loadPairNames by the first pair of each link, so one index fits both lists.
PairNameList loadPairLinkNames(TextTable t)
{
    return {utf8("STR_PAIR_TX_RX", t), utf8("STR_PAIR_RX_TX", t), utf8("STR_PAIR_BI3_BI4", t),
            utf8("STR_PAIR_BI4_BI3", t)};
}

} // namespace kv
