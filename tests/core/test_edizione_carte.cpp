// The per-user option "Carte politiche": kept in the options file beside the profile, read
// leniently, and never touching the 33-line profile.
#include "core/catalogo/EdizioneCarte.h"
#include "core/scansione/OpzioniScansione.h"
#include "core/stato/Profilo.h"
#include "core/stato/StatoProgramma.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

Q_DECLARE_METATYPE(EdizioneCarte)

namespace {

QByteArray Leggi(const QString& percorso) {
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TestEdizioneCarte : public QObject {
    Q_OBJECT
private slots:
    void fileOpzioni_data();
    void fileOpzioni();
    void andataERitorno();
};

// What each kind of options file gives.
void TestEdizioneCarte::fileOpzioni_data() {
    QTest::addColumn<QByteArray>("contenuto"); // empty: no file
    QTest::addColumn<EdizioneCarte>("edizione");
    const auto del2005 = EdizioneCarte::Del2005;
    const auto attuale = EdizioneCarte::Attuale;
    QTest::newRow("file mancante") << QByteArray() << del2005;
    QTest::newRow("scritto e riletto") << ScriviEdizioneCarte(attuale) << attuale;
    QTest::newRow("maiuscole") << QByteArray("[Carte]\nPolitiche=ATTUALI\n") << attuale;
    QTest::newRow("2005 esplicito") << QByteArray("[Carte]\nPolitiche=2005\n") << del2005;
    QTest::newRow("valore sconosciuto") << QByteArray("[Carte]\nPolitiche=1990\n") << del2005;
    QTest::newRow("solo la scansione")
        << QByteArray("[Scansione]\nGiriPrimaDellaPausa=2\n") << del2005;
    QTest::newRow("chiave in un'altra sezione")
        << QByteArray("[Scansione]\nPolitiche=attuali\n") << del2005;
    QTest::newRow("binario") << QByteArray("\x00\xff\xfe[[[=\x01\n\x00", 12) << del2005;
}

void TestEdizioneCarte::fileOpzioni() {
    QFETCH(QByteArray, contenuto);
    QTemporaryDir dir;
    const QString percorso = dir.filePath("marco.opzioni.ini");
    if (!contenuto.isEmpty()) {
        QFile f(percorso);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(contenuto);
    }
    QTEST(LeggiEdizioneCarte(percorso), "edizione");
}

// The default writes nothing new: the profile is byte for byte the same in both editions, no
// options file appears for a user who never chose; the choice survives a save and a load, next
// to the switch options, and another user keeps the default.
void TestEdizioneCarte::andataERitorno() {
    QTemporaryDir dir;
    StatoProgramma s;
    InizializzaStato(s, dir.path());
    QCOMPARE(s.Carte, EdizioneCarte::Del2005);
    ImpostaUtente(s, "marco");
    const QString opzioni = FileOpzioni(s.FileProfilo);
    QCOMPARE(SalvaProfilo(s), std::nullopt);
    const QByteArray profilo2005 = Leggi(s.FileProfilo);
    QCOMPARE(profilo2005, ScriviProfilo(s.Profilo));
    QVERIFY(!QFile::exists(opzioni));

    s.Carte = EdizioneCarte::Attuale;
    s.Opzioni.giriPrimaDellaPausa = 3;
    QCOMPARE(SalvaProfilo(s), std::nullopt);
    QCOMPARE(Leggi(s.FileProfilo), profilo2005);
    QCOMPARE(Leggi(s.FileProfilo).count("\r\n"), 33);
    QVERIFY(QFile::exists(opzioni));

    s.Carte = EdizioneCarte::Del2005;
    s.Opzioni = {};
    CaricaProfilo(s);
    QCOMPARE(s.Carte, EdizioneCarte::Attuale);
    QCOMPARE(s.Opzioni.giriPrimaDellaPausa, 3);
    QCOMPARE(LeggiOpzioniScansione(opzioni).giriPrimaDellaPausa, 3);

    // Back to 2005: kept too (the file is there now), and read back as 2005.
    s.Carte = EdizioneCarte::Del2005;
    QCOMPARE(SalvaProfilo(s), std::nullopt);
    CaricaProfilo(s);
    QCOMPARE(s.Carte, EdizioneCarte::Del2005);
    QCOMPARE(s.Opzioni.giriPrimaDellaPausa, 3);

    s.Carte = EdizioneCarte::Attuale;
    ImpostaUtente(s, "luca");
    CaricaProfilo(s);
    QCOMPARE(s.Carte, EdizioneCarte::Del2005);
    QCOMPARE(ElencoUtentiMenu(dir.path()), QStringList{"marco"});
}

QTEST_GUILESS_MAIN(TestEdizioneCarte)
#include "test_edizione_carte.moc"
