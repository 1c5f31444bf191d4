#include "base/Sha256.h"

#include <QtTest>

#include <string>

using namespace kv;

// The digests are the published test vectors (FIPS 180-4 examples and the million 'a's), and for the
// lengths around a block's end the digests of runs of 'x' as sha256sum gives them.
class TestSha256 : public QObject
{
    Q_OBJECT

private slots:
    void digests_data()
    {
        QTest::addColumn<QByteArray>("message");
        QTest::addColumn<QString>("digest");
        QTest::newRow("empty") << QByteArray()
                               << "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855";
        QTest::newRow("abc") << QByteArray("abc")
                             << "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad";
        QTest::newRow("448 bits") << QByteArray(
                                         "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq")
                                  << "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1";
        QTest::newRow("896 bits") << QByteArray("abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijk"
                                                "lmnoijklmnopjklmnopqklmnopqrlmn"
                                                "opqrsmnopqrstnopqrstu")
                                  << "cf5b16a778af8380036ce59e7b0492370b249b11e8f07a51afac45037afee9d1";
        QTest::newRow("a million a") << QByteArray(1000000, 'a')
                                     << "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0";
        // The padding fits in the last block up to 55 bytes and takes one more from 56.
        const std::pair<int, const char*> runs[] = {
            {55, "d5e285683cd4efc02d021a5c62014694958901005d6f71e89e0989fac77e4072"},
            {56, "04c26261370ee7541549d16dee320c723e3fd14671e66a099afe0a377c16888e"},
            {63, "75220b47218278e656f2013bb8f0c455a25eaf01e86c64924e9d48d89776d6f2"},
            {64, "7ce100971f64e7001e8fe5a51973ecdfe1ced42befe7ee8d5fd6219506b5393c"},
            {65, "9537c5fdf120482f7d58d25e9ed583f52c02b4e304ea814db1633ad565aed7e9"},
            {119, "000b48d4edf0fa7bee3c6236ecd2785baa5db4eeb8bb54341b029e0d9fa5fb0c"},
            {120, "13f05a0b594787f5ecd315edc96141bd3243203d1b7d4f0836f37308b276ba98"},
        };
        for (const auto& [length, digest] : runs)
            QTest::addRow("%d x", length) << QByteArray(length, 'x') << digest;
    }

    // The digest in one go, and fed in pieces of every size from 1 to 70 bytes: the same.
    void digests()
    {
        QFETCH(QByteArray, message);
        QFETCH(QString, digest);
        const std::string_view bytes(message.constData(), std::size_t(message.size()));
        QCOMPARE(QString::fromStdString(sha256Hex(bytes)), digest);
        const int pieces = message.size() > 10000 ? 3 : 70; // the million in a few sizes only
        for (int piece = 1; piece <= pieces; ++piece) {
            Sha256 hash;
            for (std::size_t at = 0; at < bytes.size(); at += std::size_t(piece))
                hash.update(bytes.substr(at, std::size_t(piece)));
            QCOMPARE(QString::fromStdString(hexDigits(hash.finish())), digest);
        }
    }

    void hexDigitsOfBytes()
    {
        const std::uint8_t bytes[] = {0x00, 0x0f, 0xa5, 0xff};
        QCOMPARE(hexDigits(bytes), std::string("000fa5ff"));
        QCOMPARE(hexDigits({}), std::string());
    }
};

QTEST_APPLESS_MAIN(TestSha256)
#include "tst_sha256.moc"
