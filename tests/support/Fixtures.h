#pragma once
// Small report files written for the tests.

#include <QByteArray>
#include <QString>

namespace fixture {

// A short good text report from the given device: resistance, noise and lengths only.
inline QByteArray textReport(const char* device)
{
    QByteArray r = "---Report begin---\r\n[Vantrel ";
    r += device;
    r += "]\r\n"
         "Resistance, Ohm\r\nTX\t12.5\r\nRX\t12.7\r\nBI3\t13\r\nBI4\t2000\r\n"
         "Noise, dB\r\nTX\t-60.5\r\nRX\t-61\r\nBI3\t-59.8\r\nBI4\t-60.2\r\n"
         "Lengths, m\r\nK_ukoroch=1.41\r\nTX\t42.3\r\nRX\t42.5\r\nBI3\t42.1\r\nBI4\t42.2\r\n"
         "---Report end  ---\r\n\r\n";
    return r;
}

// A report broken off: the RX length data may not follow the identification line.
inline QByteArray brokenReport()
{
    return "---Report begin---\r\n[Vantrel 999999]\r\nLength data [Pair RX]\r\n1\r\n2\r\n";
}

} // namespace fixture
