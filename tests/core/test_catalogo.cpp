#include "core/catalogo/CatalogoArea.h"
#include "core/stato/StatoProgramma.h"

#include <QSet>
#include <QTest>

class TestCatalogo : public QObject {
    Q_OBJECT
private slots:
    void aree_data();
    void aree();
    void voci_data();
    void voci();
    void unCaricamentoNonCancellaIlResto();
    void chiaveSconosciuta();
    void province_data();
    void province();
    void provinceDiRegioniDellItalia_data();
    void provinceDiRegioniDellItalia();
    void edizioneDellUtente();
};

Q_DECLARE_METATYPE(EdizioneCarte)

void TestCatalogo::aree_data() {
    QTest::addColumn<EdizioneCarte>("edizione");
    QTest::addColumn<QString>("area");
    QTest::addColumn<int>("numeroElementi");
    QTest::addColumn<QString>("primo");
    QTest::addColumn<QString>("ultimo");
    const auto del2005 = EdizioneCarte::Del2005;
    QTest::newRow("Italia") << del2005 << "Italia" << 19 << "Valle d'Aosta"
                            << "Sardegna";
    QTest::newRow("Europa") << del2005 << "Europa" << 44 << "Islanda"
                            << "Malta";
    QTest::newRow("Africa") << del2005 << "Africa" << 54 << "Sahara Occidentale"
                            << "Mauritius";
    QTest::newRow("Asia") << del2005 << "Asia" << 41 << "Turchia"
                          << "Maldive";
    QTest::newRow("Americacs") << del2005 << "Americacs" << 18 << "Alaska (Stati Uniti)"
                               << "Piccole Antille (Diversi Stati)";
    QTest::newRow("Sudamerica") << del2005 << "Sudamerica" << 13 << "Colombia"
                                << "Uruguay";
    QTest::newRow("Australia") << del2005 << "Australia" << 3 << "Australia"
                               << "Micronesia Melanesia Polinesia (Diversi Stati)";
    // Today's borders: every UN member, the Vatican, Kosovo and the 2005 tables' territories.
    const auto attuale = EdizioneCarte::Attuale;
    QTest::newRow("Italia attuale") << attuale << "Italia" << 19 << "Valle d'Aosta"
                                    << "Sardegna";
    QTest::newRow("Europa attuale") << attuale << "Europa" << 46 << "Islanda"
                                    << "Malta";
    QTest::newRow("Africa attuale") << attuale << "Africa" << 56 << "Sahara Occidentale"
                                    << "Mauritius";
    QTest::newRow("Asia attuale") << attuale << "Asia" << 47 << "Turchia"
                                  << "Maldive";
    QTest::newRow("Americacs attuale") << attuale << "Americacs" << 24 << "Alaska (Stati Uniti)"
                                       << "Grenada";
    QTest::newRow("Sudamerica attuale") << attuale << "Sudamerica" << 14 << "Colombia"
                                        << "Uruguay";
    QTest::newRow("Australia attuale") << attuale << "Australia" << 13 << "Australia"
                                       << "Tonga";
}

void TestCatalogo::aree() {
    QFETCH(EdizioneCarte, edizione);
    QFETCH(QString, area);
    CatalogoArea c;
    QVERIFY(CaricaCatalogoPolitico(c, area, edizione));
    QTEST(int(c.NumeroElementi), "numeroElementi");
    QTEST(c.ElencoNomi[0], "primo");
    QTEST(c.ElencoNomi[c.NumeroElementi], "ultimo");
    QSet<QString> nomi;
    for (int i = 0; i <= c.NumeroElementi; ++i) {
        QVERIFY(c.ClasseColore[i] >= 0 && c.ClasseColore[i] <= 3);
        QVERIFY(!c.ElencoNomi[i].isEmpty());
        nomi.insert(c.ElencoNomi[i]);
    }
    QCOMPARE(nomi.size(), c.NumeroElementi + 1);
}

void TestCatalogo::voci_data() {
    // Names the maps rely on, letter for letter, with their classes.
    QTest::addColumn<QString>("area");
    QTest::addColumn<QString>("nome");
    QTest::addColumn<int>("classe");
    QTest::newRow("Vaticano") << "Europa" << QString::fromUtf8("Città del Vaticano") << 2;
    QTest::newRow("Turchia Europea") << "Europa"
                                     << "Turchia Europea" << 3;
    QTest::newRow("Paesi Bassi") << "Europa"
                                 << "Paesi Bassi" << 2;
    QTest::newRow("São Tomé") << "Africa" << QString::fromUtf8("São Tomé e Príncipe") << 1;
    QTest::newRow("Costa d'Avorio") << "Africa"
                                    << "Costa d'Avorio" << 2;
    QTest::newRow("Congo (RD)") << "Africa"
                                << "Repubblica Democratica del Congo" << 1;
    QTest::newRow("Burkina Faso") << "Africa"
                                  << "Burkina Faso" << 1;
    QTest::newRow("Riunione") << "Africa"
                              << "Riunione (Francia)" << 0;
    QTest::newRow("Timor Est") << "Asia"
                               << "Timor Est" << 3;
    QTest::newRow("Myanmar") << "Asia"
                             << "Myanmar (Birmania)" << 1;
    QTest::newRow("Trinidad") << "Sudamerica"
                              << "Trinidad e Tobago" << 2;
    QTest::newRow("Perù") << "Sudamerica" << QString::fromUtf8("Perù") << 0;
    QTest::newRow("Trentino") << "Italia"
                              << "Trentino Alto Adige" << 0;
}

void TestCatalogo::voci() {
    QFETCH(QString, area);
    QFETCH(QString, nome);
    const auto tabella = TabellaPolitica(area);
    auto it = std::find_if(tabella.begin(), tabella.end(),
                           [&](const VoceCatalogo& v) { return v.nome == nome; });
    QVERIFY2(it != tabella.end(), qPrintable(nome));
    QTEST(it->classe, "classe");
}

void TestCatalogo::unCaricamentoNonCancellaIlResto() {
    CatalogoArea c;
    CaricaNazioniAfrica(c);
    CaricaNazioniOceania(c);
    QCOMPARE(int(c.NumeroElementi), 3);
    QCOMPARE(c.ElencoNomi[3], QStringLiteral("Micronesia Melanesia Polinesia (Diversi Stati)"));
    // Rows above the count keep what an earlier load wrote; no consumer reads them.
    QCOMPARE(c.ElencoNomi[4], QStringLiteral("Libia"));
}

void TestCatalogo::chiaveSconosciuta() {
    CatalogoArea c;
    CaricaNazioniEuropa(c);
    QVERIFY(!CaricaCatalogoPolitico(c, QStringLiteral("Antartide")));
    QCOMPARE(int(c.NumeroElementi), 44);
    QVERIFY(TabellaPolitica(QStringLiteral("italia")).isEmpty()); // keys are exact
}

void TestCatalogo::province_data() {
    QTest::addColumn<QString>("regione");
    QTest::addColumn<QStringList>("province");
    QTest::newRow("Valle d'Aosta") << "Valle d'Aosta" << QStringList{"Provincia di Aosta"};
    QTest::newRow("Lombardia") << "Lombardia"
                               << QStringList{"Provincia di Sondrio", "Provincia di Varese",
                                              "Provincia di Como",    "Provincia di Lecco",
                                              "Provincia di Bergamo", "Provincia di Brescia",
                                              "Provincia di Milano",  "Provincia di Pavia",
                                              "Provincia di Lodi",    "Provincia di Cremona",
                                              "Provincia di Mantova"};
    QTest::newRow("Piemonte") << "Piemonte"
                              << QStringList{"Provincia del Verbano Cusio Ossola",
                                             "Provincia di Vercelli",
                                             "Provincia di Biella",
                                             "Provincia di Novara",
                                             "Provincia di Torino",
                                             "Provincia di Asti",
                                             "Provincia di Alessandria",
                                             "Provincia di Cuneo"};
    QTest::newRow("Sardegna") << "Sardegna"
                              << QStringList{"Provincia di Sassari", "Provincia di Nuoro",
                                             "Provincia di Oristano", "Provincia di Cagliari"};
    QTest::newRow("nessuna") << "Padania" << QStringList{};
}

void TestCatalogo::province() {
    QFETCH(QString, regione);
    QFETCH(QStringList, province);
    QStringList nomi;
    for (const auto& v : ProvinceDellaRegione(regione))
        nomi << v.nome;
    QCOMPARE(nomi, province);
}

void TestCatalogo::provinceDiRegioniDellItalia_data() {
    QTest::addColumn<EdizioneCarte>("edizione");
    QTest::addColumn<int>("numeroProvince");
    QTest::newRow("2005: le 103 province del 2004") << EdizioneCarte::Del2005 << 102;
    QTest::newRow("attuali: province e città metropolitane del 2023")
        << EdizioneCarte::Attuale << 106;
}

void TestCatalogo::provinceDiRegioniDellItalia() {
    QFETCH(EdizioneCarte, edizione);
    CatalogoArea c;
    CaricaRegioniItalia(c, edizione);
    CaricaProvince(c, edizione);
    QTEST(int(c.NumeroProvince), "numeroProvince");
    QSet<QString> regioni;
    for (int i = 0; i <= c.NumeroElementi; ++i)
        regioni.insert(c.ElencoNomi[i]);
    QSet<QString> regioniDelleProvince;
    QSet<QString> nomi;
    for (int i = 0; i <= c.NumeroProvince; ++i) {
        regioniDelleProvince.insert(c.ElencoProvince[i][1]);
        nomi.insert(c.ElencoProvince[i][0]);
        QVERIFY2(
            c.ElencoProvince[i][0].startsWith("Provincia ") ||
                c.ElencoProvince[i][0].startsWith(QString::fromUtf8("Città metropolitana di ")),
            qPrintable(c.ElencoProvince[i][0]));
        QVERIFY(c.ClasseProvincia[i] >= 0 && c.ClasseProvincia[i] <= 3);
        // Grouped by region, the regions in alphabetical order.
        if (i > 0)
            QVERIFY(c.ElencoProvince[i - 1][1] <= c.ElencoProvince[i][1]);
    }
    QCOMPARE(regioniDelleProvince, regioni);
    QCOMPARE(nomi.size(), c.NumeroProvince + 1);
}

// Without an edition, the loaders and tables take the user's: a catalog always matches the maps
// the keys lead to.
void TestCatalogo::edizioneDellUtente() {
    StatoProgramma& s = Stato();
    const auto haSudSudan = [] {
        for (const VoceCatalogo& v : TabellaPolitica(QStringLiteral("Africa")))
            if (v.nome == u"Sud Sudan")
                return true;
        return false;
    };
    s.Carte = EdizioneCarte::Del2005;
    QVERIFY(!haSudSudan());
    CatalogoArea c;
    CaricaProvince(c);
    QCOMPARE(int(c.NumeroProvince), 102);
    s.Carte = EdizioneCarte::Attuale;
    QVERIFY(haSudSudan());
    QVERIFY(CaricaCatalogoPolitico(c, QStringLiteral("Africa")));
    QCOMPARE(int(c.NumeroElementi), 56);
    CaricaProvince(c);
    QCOMPARE(int(c.NumeroProvince), 106);
    QCOMPARE(ProvinceDellaRegione(QStringLiteral("Puglia")).size(), 6);
    s.Carte = EdizioneCarte::Del2005;
}

QTEST_GUILESS_MAIN(TestCatalogo)
#include "test_catalogo.moc"
