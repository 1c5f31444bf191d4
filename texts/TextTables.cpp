/*
 * Builds the complete set of interface phrases for one language from two compiled-in text tables.
 * The first lookup registers the resource and parses both tables into hashes that are kept for the
 * rest of the run; each phrase is then fetched by its key and stored as UTF-8. The summary's
 * phrases are filled in two steps, the judgement ones by a helper that writes into the same
 * object. Lists are filled by position, so the order of their keys matters as much as the keys.
 */
#include "texts/TextTables.h"

#include <QFile>
#include <QHash>

#include <string>

// The tables are compiled into this library; name their resource so that the linker keeps it.
static void initTextResources()
{
    // Kept outside kv because the macro does not work inside a namespace.
    Q_INIT_RESOURCE(texts);
}

namespace kv {

namespace {

// One table file: KEY, a tab, the text in double quotes with \t, \n and \\ escapes; # starts a comment.
QHash<QByteArray, QString> readTable(const QString& resource)
{
    QHash<QByteArray, QString> table;
    QFile file(resource);
    // Failure to open is not reported: the table comes back empty and each lookup in it then gives
    // an empty text.
    if (!file.open(QIODevice::ReadOnly))
        return table;
    // Splitting is on the line feed alone, so a carriage return would stay at the end of a line
    // and make the closing quote check below reject it.
    const QList<QByteArray> lines = file.readAll().split('\n');
    for (const QByteArray& line : lines) {
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const qsizetype tab = line.indexOf('\t');
        // These tests run left to right, and the size test guards the read at tab + 1. Size tab +
        // 3 is the shortest valid line, with an empty text between two quotes.
        if (tab < 0 || line.size() < tab + 3 || line[tab + 1] != '"' || !line.endsWith('"'))
            continue;
        // Drops the key, the tab and both quotes: with the tab at 4 and a size of 10, the 3 bytes
        // from position 6 are kept.
        const QByteArray quoted = line.mid(tab + 2, line.size() - tab - 3);
        QByteArray text;
        for (qsizetype i = 0; i < quoted.size(); ++i) {
            // A lone backslash at the end of the text has nothing to escape and is copied as it
            // is.
            if (quoted[i] == '\\' && i + 1 < quoted.size()) {
                ++i;
                text += quoted[i] == 't' ? '\t' : quoted[i] == 'n' ? '\n' : quoted[i];
            } else {
                text += quoted[i];
            }
        }
        // Decoding waits until the escapes are resolved; working on bytes is sound because no byte
        // of a multibyte UTF-8 character equals a backslash. A repeated key replaces the earlier
        // text.
        table.insert(line.left(tab), QString::fromUtf8(text));
    }
    return table;
}

// The first call loads both languages, so changing language later reads no file. Registration has
// to stay ahead of the two tables, which are read through the resource.
const QHash<QByteArray, QString>& tableOf(Language language)
{
    // Read once; the tables never change during a run.
    static const bool initialised = (initTextResources(), true);
    Q_UNUSED(initialised);
    static const QHash<QByteArray, QString> english = readTable(QStringLiteral(":/texts/ENG_STRING.txt"));
    static const QHash<QByteArray, QString> russian = readTable(QStringLiteral(":/texts/RUS_STRING.txt"));
    return language == Language::Russian ? russian : english;
}

} // namespace

// A missing key is not an error here, so a misspelt one shows up only as an empty phrase.
QString loadText(const char* key, Language language)
{
    return tableOf(language).value(QByteArray(key));
}

namespace {

// Why a cable passed by the tester's rule alone, and its length as judged or shown.
void addJudgementPhrases(SummaryPhrases& m, Language language)
{
    const auto utf8 = [language](const char* key) { return loadText(key, language).toStdString(); };
    m.testerRuleReason = utf8("STR_TESTERRULEREASON");
    // The order is NEXT, then attenuation; whoever reads the names by index relies on it.
    m.testNames = {utf8("STR_TEST_NEXT"), utf8("STR_TEST_ATTENUATION")};
    m.lengthPassed = utf8("STR_LENGTHPASSED");
    m.lengthFailed = utf8("STR_LENGTHFAILED");
    m.lengthShown = utf8("STR_LENGTHSHOWN");
    m.resistanceOver = utf8("STR_RESISTANCEOVER");
    m.linkNames = {utf8("STR_LINK_PERMANENT"), utf8("STR_LINK_CHANNEL")};
}

} // namespace

// Returns a new object on every call, so a change of language means calling this again; phrases
// taken earlier do not follow.
InterfaceTexts interfaceTexts(Language language)
{
    const auto utf8 = [language](const char* key) { return loadText(key, language).toStdString(); };
    InterfaceTexts t;
    // A reference into the result, like m below: the assignments fill t itself.
    DataTextPhrases& d = t.dataText;
    d.measuredBy = utf8("STR_MEASUREDBY");
    d.wireMapCorrect = utf8("STR_WIREMAPGOOD");
    d.wireMapNotCorrect = utf8("STR_WIREMAPBAD");
    d.wireMapNotMeasured = utf8("STR_WIREMAPNOTMEAS");
    d.velocityFactorUsed = utf8("STR_USERKUKOR");
    d.lengthMetres = utf8("STR_LENGTHM");
    d.lengthNotMeasured = utf8("STR_LENGTHNOTMEAS");
    d.noiseDecibels = utf8("STR_NOISEDB");
    d.noiseNotMeasured = utf8("STR_NOISENOTMEAS");
    d.resistanceOhms = utf8("STR_RESISTANCEOHM");
    d.resistanceNotMeasured = utf8("STR_RESISTANCENOTMEAS");
    d.attenuationMatched = utf8("STR_ATTENUATIONPASSSTD");
    d.attenuationNotMatched = utf8("STR_ATTENUATIONNOTPASSSTD");
    d.attenuationNotMeasured = utf8("STR_ATTENUATIONNOTMEAS");
    d.nextMatched = utf8("STR_NEXTPASSSTD");
    d.nextNotMatched = utf8("STR_NEXTNOTPASSSTD");
    d.nextNotMeasured = utf8("STR_NEXTNOTMEAS");
    d.cableMatched = utf8("STR_CABLEPASSSTD");
    d.cableNotMatched = utf8("STR_CABLENOTPASSSTD");
    d.errorAtLine = utf8("STR_ERRORATLINE");
    SummaryPhrases& m = t.summary;
    // The plural rule has to match the language of the words, because the count forms loaded below
    // are that language's.
    m.plurals = language == Language::Russian ? PluralRule::Russian : PluralRule::English;
    // Eleven titles, tied to their columns by position only; the label column's title is kept
    // apart, in labelTitle.
    m.columnTitles = {utf8("STR_SUMMARY_COL_FILE"),
                      utf8("STR_SUMMARY_COL_NUMBER"),
                      utf8("STR_SUMMARY_COL_DEVICE"),
                      utf8("STR_SUMMARY_COL_WIREMAP"),
                      utf8("STR_SUMMARY_COL_SHORTEST"),
                      utf8("STR_SUMMARY_COL_LONGEST"),
                      utf8("STR_SUMMARY_COL_NEXTMARGIN"),
                      utf8("STR_SUMMARY_COL_NEXTCHECKS"),
                      utf8("STR_SUMMARY_COL_ATTENUATIONMARGIN"),
                      utf8("STR_SUMMARY_COL_ATTENUATIONCHECKS"),
                      utf8("STR_SUMMARY_COL_VERDICT")};
    m.wireMapCorrect = utf8("STR_SUMMARY_WIREMAPGOOD");
    m.wireMapNotCorrect = utf8("STR_SUMMARY_WIREMAPBAD");
    m.wireMapNotMeasured = utf8("STR_SUMMARY_WIREMAPNOTMEAS");
    // Order: open, short, reversed, crossed, miswire. Moving a key would give a fault another
    // one's name.
    m.wireFaults = {utf8("STR_FAULT_OPEN"), utf8("STR_FAULT_SHORT"), utf8("STR_FAULT_REVERSED"),
                    utf8("STR_FAULT_CROSSED"), utf8("STR_FAULT_MISWIRE")};
    m.marginNotMeasured = utf8("STR_SUMMARY_MARGINNOTMEAS");
    m.marginAt = utf8("STR_SUMMARY_MARGINAT");
    m.checksOf = utf8("STR_SUMMARY_CHECKSOF");
    m.matched = utf8("STR_SUMMARY_MATCHED");
    m.matchedByTesterRule = utf8("STR_SUMMARY_MATCHEDTESTER");
    m.notMatched = utf8("STR_SUMMARY_NOTMATCHED");
    m.error = utf8("STR_SUMMARY_ERROR");
    m.wireMapFaults = utf8("STR_WIREMAPFAULTS");
    m.nextFailed = utf8("STR_NEXTFAILEDMARGIN");
    m.nextPassed = utf8("STR_NEXTPASSEDMARGIN");
    m.attenuationFailed = utf8("STR_ATTENUATIONFAILEDMARGIN");
    m.attenuationPassed = utf8("STR_ATTENUATIONPASSEDMARGIN");
    m.testerRule = utf8("STR_RULE_TESTER");
    m.strictRule = utf8("STR_RULE_STRICT");
    addJudgementPhrases(m, language);
    m.marginRange = utf8("STR_MARGINRANGE");
    m.countsLine = utf8("STR_COUNTS");
    // Loads the three forms of a counted phrase: "STR_COUNT_CABLES" reads STR_COUNT_CABLES_1, _2
    // and _5. Russian needs three, as words differ after 1, 2 and 5, so both tables must hold all
    // three keys for each count.
    const auto forms = [&](const std::string& key) {
        // The joined keys are temporaries, which live until the end of this statement; the lookups
        // are finished by then.
        return CountForms{utf8((key + "_1").c_str()), utf8((key + "_2").c_str()), utf8((key + "_5").c_str())};
    };
    m.cables = forms("STR_COUNT_CABLES");
    m.matchedCount = forms("STR_COUNT_MATCHED");
    m.byTesterRuleCount = forms("STR_COUNT_BYTESTERRULE");
    m.notMatchedCount = forms("STR_COUNT_NOTMATCHED");
    m.errors = forms("STR_COUNT_ERRORS");
    m.reports = forms("STR_COUNT_REPORTS");
    m.labelTitle = utf8("STR_SUMMARY_COL_LABEL");
    m.superseded = utf8("STR_SUMMARY_SUPERSEDED");
    m.notTested = utf8("STR_SUMMARY_NOTTESTED");
    m.supersededCount = forms("STR_COUNT_SUPERSEDED");
    m.notTestedCount = forms("STR_COUNT_NOTTESTED");
    // Both pair lists run TX, RX, BI3, BI4 by first pair, so entry 2 is BI3 in one and BI3 to BI4
    // in the other.
    t.pairNames = {utf8("STR_PAIR_TX"), utf8("STR_PAIR_RX"), utf8("STR_PAIR_BI3"), utf8("STR_PAIR_BI4")};
    t.pairLinkNames = {utf8("STR_PAIR_TX_RX"), utf8("STR_PAIR_RX_TX"), utf8("STR_PAIR_BI3_BI4"),
                       utf8("STR_PAIR_BI4_BI3")};
    return t;
}

} // namespace kv
