/*
 * Reads the English and Russian text tables from the program's Qt resources and answers lookups by
 * key. LoadText gives one text as a QString, and the other loaders go through Utf8 to fill
 * structures of UTF-8 std::string. They all share the two tables that Table parses on first use
 * and keeps for the whole run. A key missing from its table gives empty text, not an error.
 */
#include "resources/LoadText.h"

#include <QFile>
#include <QHash>

namespace kv {

namespace {

// One table file: KEY, a tab, the text in double quotes with \t and \\ escapes; # starts a comment.
QHash<QByteArray, QString> ReadTable(const QString& resource)
{
    QHash<QByteArray, QString> table;
    QFile file(resource);
    // A resource that cannot be opened gives an empty table, and as Table keeps it, every later
    // lookup in it is empty too.
    if (!file.open(QIODevice::ReadOnly))
        return table;
    const QList<QByteArray> lines = file.readAll().split('\n');
    for (const QByteArray& line : lines) {
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const qsizetype tab = line.indexOf('\t');
        // The size test comes first: it keeps the indexing in range and stops one quote from
        // serving as both the opening and the closing one. The file is not opened in text mode, so
        // a carriage return before the line feed would stay and the line would be skipped.
        if (tab < 0 || line.size() < tab + 3 || line[tab + 1] != '"' || !line.endsWith('"'))
            continue;
        // For K, a tab and "ab" the size is 6 and the tab is at 1, so this takes 2 bytes from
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
        // Decoded only once all bytes are gathered, so no multi-byte character is split. A key
        // that comes twice keeps its last text.
        table.insert(line.left(tab), QString::fromUtf8(text));
    }
    return table;
}

const QHash<QByteArray, QString>& Table(TextTable table)
{
    // Read once; the tables never change during a run.
    static const QHash<QByteArray, QString> eng = ReadTable(QStringLiteral(":/texts/ENG_STRING.txt"));
    static const QHash<QByteArray, QString> rus = ReadTable(QStringLiteral(":/texts/RUS_STRING.txt"));
    return table == TextTable::RUS_STRING ? rus : eng;
}

std::string Utf8(const char* key, TextTable table) { return LoadText(key, table).toStdString(); }

} // namespace

QString LoadText(const char* key, TextTable table) { return Table(table).value(QByteArray(key)); }

CachedTexts LoadCachedTexts(TextTable t)
{
    CachedTexts c;
    c.MENU_DEVICEIP = Utf8("MENU_DEVICEIP", t);
    c.STR_CANNSAVEFILE = Utf8("STR_CANNSAVEFILE", t);
    c.STR_ERROR = Utf8("STR_ERROR", t);
    c.STR_MEASUREDBY = Utf8("STR_MEASUREDBY", t);
    c.STR_WIREMAPGOOD = Utf8("STR_WIREMAPGOOD", t);
    c.STR_WIREMAPBAD = Utf8("STR_WIREMAPBAD", t);
    c.STR_WIREMAPNOTMEAS = Utf8("STR_WIREMAPNOTMEAS", t);
    c.STR_USERKUKOR = Utf8("STR_USERKUKOR", t);
    c.STR_LENGTHM = Utf8("STR_LENGTHM", t);
    c.STR_LENGTHNOTMEAS = Utf8("STR_LENGTHNOTMEAS", t);
    c.STR_NOISEDB = Utf8("STR_NOISEDB", t);
    c.STR_NOISENOTMEAS = Utf8("STR_NOISENOTMEAS", t);
    c.STR_RESISTANCEOHM = Utf8("STR_RESISTANCEOHM", t);
    c.STR_RESISTANCENOTMEAS = Utf8("STR_RESISTANCENOTMEAS", t);
    c.STR_ATTENUATIONPASSSTD = Utf8("STR_ATTENUATIONPASSSTD", t);
    c.STR_ATTENUATIONNOTPASSSTD = Utf8("STR_ATTENUATIONNOTPASSSTD", t);
    c.STR_ATTENUATIONNOTMEAS = Utf8("STR_ATTENUATIONNOTMEAS", t);
    c.STR_NEXTPASSSTD = Utf8("STR_NEXTPASSSTD", t);
    c.STR_NEXTNOTPASSSTD = Utf8("STR_NEXTNOTPASSSTD", t);
    c.STR_NEXTNOTMEAS = Utf8("STR_NEXTNOTMEAS", t);
    c.STR_CABLEPASSSTD = Utf8("STR_CABLEPASSSTD", t);
    c.STR_CABLENOTPASSSTD = Utf8("STR_CABLENOTPASSSTD", t);
    c.STR_ERRORATLINE = Utf8("STR_ERRORATLINE", t);
    return c;
}

PairNameList LoadPairNames(TextTable t)
{
    // The order is the index of the pair; LoadPairLinkNames keeps the same order by the first pair
    // of each link.
    return {Utf8("STR_PAIR_TX", t), Utf8("STR_PAIR_RX", t), Utf8("STR_PAIR_BI3", t), Utf8("STR_PAIR_BI4", t)};
}

PairNameList LoadPairLinkNames(TextTable t)
{
    return {Utf8("STR_PAIR_TX_RX", t), Utf8("STR_PAIR_RX_TX", t), Utf8("STR_PAIR_BI3_BI4", t),
            Utf8("STR_PAIR_BI4_BI3", t)};
}

} // namespace kv
