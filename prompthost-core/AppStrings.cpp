/*
 * Looks up interface texts in three constant tables that share one set of keys, one table per
 * language. getString picks the table by m_language at each call, so a change of language affects
 * later lookups but not strings already returned. dayWord and remainsWord first turn a number into
 * a key with DayWordKey or RemainsWordKey and then look that key up in the same way. The number
 * rules therefore need no knowledge of the language.
 */
#include "prompthost-core/AppStrings.h"

namespace PromptHost {
namespace {

// A new key belongs in all three tables, as getString does not fall back to another language. In
// the texts %@ stands for a string and %d for an integer, so a translation must keep their kind
// and order. yourCertExpires, for instance, takes the date, the remains word, the number and the
// day word: for 3 days the Czech bracket reads "(zbývají 3 dny)", for 1 "(zbývá 1 den)" and for 5
// "(zbývá 5 dnů)".
const AppStrings::Table kCzech{
    {"signedMessage", "Podepisovaná zpráva:"},
    {"yes", "Ano"},
    {"no", "Ne"},
    {"cancel", "Storno"},
    {"actionConfirm", "Přejete si tuto akci provést?"},
    {"signWithCertAdd", "Podepíšete certifikátem, který připojíte k podepsané zprávě:"},
    {"yourCertExpires", "Platnost vašeho certifikátu vyprší %@ (%@ %d %@)."},
    {"day", "den"},
    {"days2", "dny"},
    {"days5", "dnů"},
    {"remains", "zbývá"},
    {"remains2", "zbývají"},
    {"messageHash", "%@ miniatura (HASH) zprávy:"},
    {"showFormated", "Zobrazit formátovaný náhled podepisované zprávy"},
    {"showPlain", "Zobrazit podepisovanou zprávu"},
    {"formatedMessage", "Formátovaný náhled zprávy:"},
    {"orvsignVersion", "OrvSign verze %@ © autoři aplikace OrvSign"},
    {"renewNow",
     "Obnovte si hned svůj certifikát, jeho platnost vyprší %@ (již za %d %@). Je nám líto, ve službě budete moci "
     "zase podepisovat až po obnově certifikátu (záložka Nastavení > Bezpečnostní > obnova certifikátu)."},
    {"renewIn",
     "Platnost Vašeho certifikátu vyprší %@ (%@ %d %@). Abyste mohli dále ve službě podepisovat, obnovte si "
     "certifikát nejpozději do %@ (záložka Nastavení > Bezpečnostní > obnova certifikátu)."},
    {"title", "OrvSign - potvrzení"},
    {"titleSelectCert", "OrvSign - vyberte certifikát"},
    {"selectCert", "Vyberte certifikát"},
    {"certDetail", "Detail certifikátu"},
    {"cnTitle", "Držitel certifikátu"},
    {"notAfterTitle", "Platný do"},
    {"orvSign", "OrvSign"},
    {"reinsertCardLong",
     "Vyjměte a znovu vložte čipovou kartu do čtečky. Poté můžete v operaci pokračovat."},
    {"removeCard", "Vyjměte čipovou kartu / token"},
    {"insertCard", "Vložte čipovou kartu / token"},
    {"browsePKCS12", "Vyberte PKCS#12 soubor"},
    {"PKCS12file", "PKCS#12 soubor:"},
    {"PKCS12password", "Heslo (ASCII znaky):"},
    {"browse", "Vybrat ..."},
    {"selectItem", "Vyberte poplatkovací účet"},
    {"titleSelectItem", "OrvSign - účet"},
    {"replaceFile", "Soubor „%@“ již existuje. Chcete jej nahradit?"},
};

// remains and remains2 carry the same Slovak word, yet both keys are needed: RemainsWordKey
// chooses between them without knowing the language, and a missing one would make remainsWord
// return an empty string. For 3 days the bracket reads "(ostáva 3 dni)".
const AppStrings::Table kSlovak{
    {"signedMessage", "Správa:"},
    {"yes", "Áno"},
    {"no", "Nie"},
    {"cancel", "Storno"},
    {"actionConfirm", "Želáte si tuto akciu vykonať?"},
    {"signWithCertAdd", "Podpíšete certifikátom, ktorý pripojíte k podpísanej správe:"},
    {"yourCertExpires", "Platnosť vášho certifikátu skončí %@ (%@ %d %@)."},
    {"day", "deň"},
    {"days2", "dni"},
    {"days5", "dní"},
    {"remains", "ostáva"},
    {"remains2", "ostáva"},
    {"messageHash", "%@ miniatúra (HASH) správy:"},
    {"showFormated", "Zobraziť formátovaný náhlaď podpisovanej správy"},
    {"showPlain", "Zobraziť podpisované dáta"},
    {"formatedMessage", "Formátovaný náhľad správy:"},
    {"orvsignVersion", "OrvSign verzia %@ © autori aplikácie OrvSign"},
    {"renewNow",
     "Obnovte si ihneď svoj certifikát, jeho platnosť skončí %@ (už za %d %@). Je nám ľúto, v službe budete môct "
     "zasa podpisovať až po obnove certifikátu (záložka Nastavenie > Bezpečnostné > obnova certifikátu)."},
    {"renewIn",
     "Platnosť Vášho certifikátu skončí %@ (%@ %d %@). Aby ste mohli i naďalej v službe podpisovať, obnovte si "
     "certifikát najneskôr do %@ (záložka Nastavenie > Bezpečnostné > obnova certifikátu)."},
    {"title", "OrvSign - potvrdenie"},
    {"titleSelectCert", "OrvSign - vyberte certifikát"},
    {"selectCert", "Vyberte certifikát"},
    {"certDetail", "Detail certifikátu"},
    {"cnTitle", "Držiteľ certifikátu"},
    {"notAfterTitle", "Platný do"},
    {"orvSign", "OrvSign"},
    {"reinsertCardLong", "Vyberte a znovu vložte čipovú kartu do čítačky. Následne môžete pokračovať."},
    {"removeCard", "Vyberte čipovú kartu - token"},
    {"insertCard", "Vložte čipovú kartu / token"},
    {"browsePKCS12", "Vyberte PKCS#12 súbor"},
    {"PKCS12file", "PKCS#12 súbor:"},
    {"PKCS12password", "Heslo (ASCII znaky):"},
    {"browse", "Vybrať ..."},
    {"selectItem", "Vyberte poplatkový účet"},
    {"titleSelectItem", "OrvSign - účet"},
    {"replaceFile", "Súbor „%@“ už existuje. Chcete ho nahradiť?"},
};

// English has a single plural, so days2 and days5 are equal here: 2 and 7 days both give "days",
// and only 1 gives "day".
const AppStrings::Table kEnglish{
    {"signedMessage", "Message to be signed:"},
    {"yes", "Yes"},
    {"no", "No"},
    {"cancel", "Cancel"},
    {"actionConfirm", "Do you wish to complete this action?"},
    {"signWithCertAdd", "You sign with the certificate included in the signed message:"},
    {"yourCertExpires", "Your certificate will expire on %@ (%@ %d %@)."},
    {"day", "day"},
    {"days2", "days"},
    {"days5", "days"},
    {"remains", "in only"},
    {"remains2", "in only"},
    {"messageHash", "The %@ hash result:"},
    {"showFormated", "Preview the formatted message"},
    {"showPlain", "View the plain message"},
    {"formatedMessage", "Preview the formatted message:"},
    {"orvsignVersion", "OrvSign version %@ © the OrvSign authors"},
    {"renewNow",
     "Renew your certificate immediately; it will expire on %@ (in only %d %@). We are sorry, but you will be able "
     "to use this service for signing only after renewing your certificate (Set-up > Security > renewal of "
     "certificate)."},
    {"renewIn",
     "Your certificate will expire on %@ (%@ %d %@). In order for you to continue signing using this service, renew "
     "your certificate by %@ (Set-up > Security > renewal of certificate)."},
    {"title", "OrvSign - confirmation"},
    {"titleSelectCert", "OrvSign - select the certificate"},
    {"selectCert", "Select the certificate"},
    {"certDetail", "Certificate details"},
    {"cnTitle", "Certificate owner"},
    {"notAfterTitle", "Valid to"},
    {"orvSign", "OrvSign  "},
    {"reinsertCardLong",
     "Remove and re-insert the smart card into the card reader. You can continue with the operation afterwards."},
    {"removeCard", "Remove the smart card / token"},
    {"insertCard", "Insert the smart card / token"},
    {"browsePKCS12", "Browse for a PKCS#12 KeyStore file"},
    {"PKCS12file", "PKCS#12 file:"},
    {"PKCS12password", "Password (ASCII characters):"},
    {"browse", "Browse..."},
    {"selectItem", "Select a fee account"},
    {"titleSelectItem", "OrvSign - account"},
    {"replaceFile", "A file named “%@” already exists. Do you want to replace it?"},
};

}  // namespace

AppStrings::AppStrings() = default;

// These three return their table whatever the current language is. The references stay valid while
// the program runs, since the tables are constants at namespace scope.
const AppStrings::Table& AppStrings::czStrings() const { return kCzech; }
const AppStrings::Table& AppStrings::skStrings() const { return kSlovak; }
const AppStrings::Table& AppStrings::enStrings() const { return kEnglish; }

// The result is a copy, so the caller may change it without touching the table. Keys are
// case-sensitive: "PKCS12file" is found, "pkcs12file" is not.
std::optional<std::string> AppStrings::getString(std::string_view key) const {
  // m_language needs no range check, as a value such as -1 or 7 simply ends at the last branch.
  const Table& table = m_language == 0 ? kCzech : m_language == 1 ? kSlovak : kEnglish;
  const auto found = table.find(key);
  // Nothing is returned rather than an empty string, so that a caller can tell a missing key from
  // an empty text.
  if (found == table.end()) {
    return std::nullopt;
  }
  return found->second;
}

// The empty fallback is not reached with the present tables, because each key DayWordKey can
// return is in all three.
std::string AppStrings::dayWord(std::int64_t days) const { return getString(DayWordKey(days)).value_or(""); }
std::string AppStrings::remainsWord(std::int64_t days) const {
  return getString(RemainsWordKey(days)).value_or("");
}

// The returned view points at a string literal, so it stays valid after the call.
std::string_view DayWordKey(std::int64_t days) {
  if (days == 1) {
    return "day";
  }
  // The test is on the whole number, not on its last digit: 4 gives "days2", while 0, 5, 22 and -3
  // give "days5".
  return days >= 2 && days <= 4 ? "days2" : "days5";
}

// 1 shares its key with 5 here, unlike in DayWordKey, where it has a key of its own.
std::string_view RemainsWordKey(std::int64_t days) { return days >= 2 && days <= 4 ? "remains2" : "remains"; }

}  // namespace PromptHost
