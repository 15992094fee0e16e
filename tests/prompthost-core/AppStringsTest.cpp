// The string tables word for word in all three languages, and the day and remains word rules.
#include <gtest/gtest.h>

#include <set>

#include "prompthost-core/AppStrings.h"

namespace {

using PromptHost::AppStrings;

// One key with its exact text in each language. Blanks count too, such as the two at the end of
// the English "orvSign". Changing a text in the product means changing its row here.
struct Texts {
  const char* key;
  const char* czech;
  const char* slovak;
  const char* english;
};

// Every key except "orvsignVersion", whose maker's notice is checked apart.
const Texts kTable[] = {
    {"signedMessage", "Podepisovaná zpráva:", "Správa:", "Message to be signed:"},
    {"yes", "Ano", "Áno", "Yes"},
    {"no", "Ne", "Nie", "No"},
    {"cancel", "Storno", "Storno", "Cancel"},
    {"actionConfirm", "Přejete si tuto akci provést?", "Želáte si tuto akciu vykonať?", "Do you wish to complete this action?"},
    {"signWithCertAdd", "Podepíšete certifikátem, který připojíte k podepsané zprávě:", "Podpíšete certifikátom, ktorý pripojíte k podpísanej správe:", "You sign with the certificate included in the signed message:"},
    {"yourCertExpires", "Platnost vašeho certifikátu vyprší %@ (%@ %d %@).", "Platnosť vášho certifikátu skončí %@ (%@ %d %@).", "Your certificate will expire on %@ (%@ %d %@)."},
    {"day", "den", "deň", "day"},
    {"days2", "dny", "dni", "days"},
    {"days5", "dnů", "dní", "days"},
    {"remains", "zbývá", "ostáva", "in only"},
    {"remains2", "zbývají", "ostáva", "in only"},
    {"messageHash", "%@ miniatura (HASH) zprávy:", "%@ miniatúra (HASH) správy:", "The %@ hash result:"},
    {"showFormated", "Zobrazit formátovaný náhled podepisované zprávy", "Zobraziť formátovaný náhlaď podpisovanej správy", "Preview the formatted message"},
    {"showPlain", "Zobrazit podepisovanou zprávu", "Zobraziť podpisované dáta", "View the plain message"},
    {"formatedMessage", "Formátovaný náhled zprávy:", "Formátovaný náhľad správy:", "Preview the formatted message:"},
    {"title", "OrvSign - potvrzení", "OrvSign - potvrdenie", "OrvSign - confirmation"},
    {"titleSelectCert", "OrvSign - vyberte certifikát", "OrvSign - vyberte certifikát", "OrvSign - select the certificate"},
    {"selectCert", "Vyberte certifikát", "Vyberte certifikát", "Select the certificate"},
    {"certDetail", "Detail certifikátu", "Detail certifikátu", "Certificate details"},
    {"cnTitle", "Držitel certifikátu", "Držiteľ certifikátu", "Certificate owner"},
    {"notAfterTitle", "Platný do", "Platný do", "Valid to"},
    {"orvSign", "OrvSign", "OrvSign", "OrvSign  "},
    {"reinsertCardLong", "Vyjměte a znovu vložte čipovou kartu do čtečky. Poté můžete v operaci pokračovat.", "Vyberte a znovu vložte čipovú kartu do čítačky. Následne môžete pokračovať.", "Remove and re-insert the smart card into the card reader. You can continue with the operation afterwards."},
    {"removeCard", "Vyjměte čipovou kartu / token", "Vyberte čipovú kartu - token", "Remove the smart card / token"},
    {"insertCard", "Vložte čipovou kartu / token", "Vložte čipovú kartu / token", "Insert the smart card / token"},
    {"browsePKCS12", "Vyberte PKCS#12 soubor", "Vyberte PKCS#12 súbor", "Browse for a PKCS#12 KeyStore file"},
    {"PKCS12file", "PKCS#12 soubor:", "PKCS#12 súbor:", "PKCS#12 file:"},
    {"PKCS12password", "Heslo (ASCII znaky):", "Heslo (ASCII znaky):", "Password (ASCII characters):"},
    {"browse", "Vybrat ...", "Vybrať ...", "Browse..."},
    {"selectItem", "Vyberte poplatkovací účet", "Vyberte poplatkový účet", "Select a fee account"},
    {"titleSelectItem", "OrvSign - účet", "OrvSign - účet", "OrvSign - account"},
    {"replaceFile", "Soubor „%@“ již existuje. Chcete jej nahradit?", "Súbor „%@“ už existuje. Chcete ho nahradiť?", "A file named “%@” already exists. Do you want to replace it?"},
    {"renewNow", "Obnovte si hned svůj certifikát, jeho platnost vyprší %@ (již za %d %@). Je nám líto, ve službě budete moci zase podepisovat až po obnově certifikátu (záložka Nastavení > Bezpečnostní > obnova certifikátu).", "Obnovte si ihneď svoj certifikát, jeho platnosť skončí %@ (už za %d %@). Je nám ľúto, v službe budete môct zasa podpisovať až po obnove certifikátu (záložka Nastavenie > Bezpečnostné > obnova certifikátu).", "Renew your certificate immediately; it will expire on %@ (in only %d %@). We are sorry, but you will be able to use this service for signing only after renewing your certificate (Set-up > Security > renewal of certificate)."},
    {"renewIn", "Platnost Vašeho certifikátu vyprší %@ (%@ %d %@). Abyste mohli dále ve službě podepisovat, obnovte si certifikát nejpozději do %@ (záložka Nastavení > Bezpečnostní > obnova certifikátu).", "Platnosť Vášho certifikátu skončí %@ (%@ %d %@). Aby ste mohli i naďalej v službe podpisovať, obnovte si certifikát najneskôr do %@ (záložka Nastavenie > Bezpečnostné > obnova certifikátu).", "Your certificate will expire on %@ (%@ %d %@). In order for you to continue signing using this service, renew your certificate by %@ (Set-up > Security > renewal of certificate)."}
};

// Each row of the table becomes a test of its own, so a wrong text is reported under its key.
class StringTable : public testing::TestWithParam<Texts> {};

TEST_P(StringTable, EachLanguageHasItsText) {
  const Texts& texts = GetParam();
  AppStrings strings;
  // A new object starts in language 0, which is Czech, without any call to setLanguage.
  EXPECT_EQ(strings.language(), 0);
  // 0, 1 and 2 are Czech, Slovak and English. English is also expected for 7 and -1, which lie
  // above and below that range. Only the first element has to name std::pair, because the others
  // take their type from it.
  for (const auto& [language, expected] : {std::pair{0, texts.czech}, {1, texts.slovak}, {2, texts.english},
                                           {7, texts.english}, {-1, texts.english}}) {
    SCOPED_TRACE(language);
    // One object is switched through all the numbers, so a text must follow the current language
    // and not the one used before.
    strings.setLanguage(language);
    // The comparison is with a filled optional, so a missing key fails here just as a wrong text
    // does.
    EXPECT_EQ(strings.getString(texts.key), std::optional<std::string>(expected));
  }
}

// The key serves as the test name. It must therefore be unique and made of letters, digits and
// underscores, because gtest rejects other names.
INSTANTIATE_TEST_SUITE_P(AllKeys, StringTable, testing::ValuesIn(kTable),
                         [](const testing::TestParamInfo<Texts>& info) { return std::string(info.param.key); });

TEST(StringTables, HaveTheSame36Keys) {
  const AppStrings strings;
  // Starts with the one key that the table above leaves out. Its 35 rows and this key make 36.
  std::set<std::string> expected{"orvsignVersion"};
  for (const Texts& texts : kTable) {
    expected.insert(texts.key);
  }
  // A set drops duplicates, so a repeated or forgotten row changes the size and stops the test
  // before the tables are compared with a wrong list.
  ASSERT_EQ(expected.size(), 36U);
  // Pointers avoid copying the three tables. This works because the accessors return references,
  // as the address of a temporary could not be taken.
  for (const AppStrings::Table* table : {&strings.czStrings(), &strings.skStrings(), &strings.enStrings()}) {
    std::set<std::string> keys;
    for (const auto& [key, text] : *table) {
      keys.insert(key);
    }
    // Equality of the sets reports a key that is missing from a language as well as one that only
    // this language has.
    EXPECT_EQ(keys, expected);
  }
}

TEST(StringTables, VersionLineIsTheVersionPhraseAndANotice) {
  AppStrings strings;
  for (const auto& [language, phrase] :
       {std::pair{0, "OrvSign verze %@ "}, {1, "OrvSign verzia %@ "}, {2, "OrvSign version %@ "}}) {
    SCOPED_TRACE(language);
    strings.setLanguage(language);
    // A missing key turns into an empty line, which then fails the next check with a readable
    // message.
    const std::string line = strings.getString("orvsignVersion").value_or("");
    // Must hold before the checks below, since they measure from the end of the phrase.
    ASSERT_TRUE(line.starts_with(phrase)) << line;
    // The phrase alone is not enough: the notice has to follow it, whatever its wording.
    EXPECT_GT(line.size(), std::string(phrase).size());
    // The search begins after the phrase, which already contains the one "%@". Another percent
    // sign in the notice would be taken for a placeholder when the line is formatted.
    EXPECT_EQ(line.find("%", std::string(phrase).size()), std::string::npos) << "one placeholder only";
  }
}

TEST(StringTables, UnknownKeyHasNoText) {
  AppStrings strings;
  for (const int language : {0, 1, 2}) {
    strings.setLanguage(language);
    // An unknown key gives no value, neither an empty text nor the key itself, so a caller can
    // tell it from a text that exists.
    EXPECT_EQ(strings.getString("OK"), std::nullopt);
    EXPECT_EQ(strings.getString(""), std::nullopt);
    // Differs from the existing key "yes" only in its first letter, so the lookup has to respect
    // case.
    EXPECT_EQ(strings.getString("Yes"), std::nullopt);
  }
}

TEST(WordRules, DayAndRemainsWordsFollowTheNumber) {
  // English has no column for the remains word, because the same text is expected for every
  // number.
  struct Case {
    std::int64_t days;
    const char* czechDay;
    const char* czechRemains;
    const char* slovakDay;
    const char* englishDay;
  };
  // Needs no setLanguage call, as Czech is the starting language.
  AppStrings czech;
  AppStrings slovak;
  slovak.setLanguage(1);
  AppStrings english;
  english.setLanguage(2);
  // One has its own form, 2 to 4 share the second, and the other numbers here, 0 and -1 included,
  // take the third. The whole number decides and not its last digit: 22 gives "dnů", although 2
  // gives "dny". The Czech remains word is plural for 2 to 4 only, so 3 days read "zbývají 3 dny"
  // and 5 days "zbývá 5 dnů".
  for (const Case& c : {Case{1, "den", "zbývá", "deň", "day"}, Case{2, "dny", "zbývají", "dni", "days"},
                        Case{3, "dny", "zbývají", "dni", "days"}, Case{4, "dny", "zbývají", "dni", "days"},
                        Case{5, "dnů", "zbývá", "dní", "days"}, Case{0, "dnů", "zbývá", "dní", "days"},
                        Case{-1, "dnů", "zbývá", "dní", "days"}, Case{21, "dnů", "zbývá", "dní", "days"},
                        Case{22, "dnů", "zbývá", "dní", "days"}}) {
    SCOPED_TRACE(c.days);
    EXPECT_EQ(czech.dayWord(c.days), c.czechDay);
    EXPECT_EQ(czech.remainsWord(c.days), c.czechRemains);
    EXPECT_EQ(slovak.dayWord(c.days), c.slovakDay);
    EXPECT_EQ(english.dayWord(c.days), c.englishDay);
    // The English wording does not depend on the number, even where the day word changes from
    // "day" to "days".
    EXPECT_EQ(english.remainsWord(c.days), "in only");
  }
}

}  // namespace
