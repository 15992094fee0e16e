"""Sample data made fresh for each run: certificates from OpenSSL, the contract as plain text and as RTF."""
import datetime
import hashlib
import os
import subprocess
from dataclasses import dataclass


@dataclass
class SampleCertificate:
    holder: str
    der: bytes
    not_after: str
    validity_sentence: str
    warn_renew: bool


@dataclass
class Contract:
    text: str       # what is signed, shown as plain text
    rtf: str        # its formatted preview
    hash_alg: str
    hash_value: str
    path: str       # the RTF on disk, for the file dialogs


def _display_date(day, language):
    if language == "en":
        return day.strftime("%d %b %Y").lstrip("0")
    return "%d.%d.%d" % (day.day, day.month, day.year)


def make_certificate(folder, name, subject, days):
    """A self-signed signing certificate valid for `days` days from now, as DER bytes."""
    path = os.path.join(folder, name + ".der")
    subprocess.run(["openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                    "-nodes", "-keyout", os.devnull, "-utf8", "-subj", subject, "-days", str(days),
                    "-addext", "keyUsage=critical,digitalSignature,nonRepudiation",
                    "-outform", "DER", "-out", path], check=True, capture_output=True)
    with open(path, "rb") as file:
        return file.read()


def make_certificates(folder, texts, language):
    """Two certificates of one holder: a new card, and an old one due for renewal."""
    today = datetime.date.today()
    made = []
    for name, holder, days, warn in (("jan-novak", "Jan Novák", 730, False),
                                     ("jan-novak-old-card", "Jan Novák (%s)" % texts["old_card"], 20, True)):
        der = make_certificate(folder, name, "/CN=%s/O=Alfa s.r.o./C=CZ" % holder, days)
        date = _display_date(today + datetime.timedelta(days=days), language)
        sentence = (texts["renew_soon"] if warn else texts["valid_until"]).format(date=date, days=days)
        made.append(SampleCertificate(holder, der, date, sentence, warn))
    return made


def _rtf_escaped(text):
    escaped = []
    for character in text:
        if character in "\\{}":
            escaped.append("\\" + character)
        elif ord(character) < 128:
            escaped.append(character)
        else:
            code = ord(character)
            escaped.append("\\u%d?" % (code if code < 32768 else code - 65536))
    return "".join(escaped)


def make_contract(folder, texts):
    """The document to sign: plain text, an RTF preview with a coloured title and an italic clause, and the
    SHA-256 of the plain text as the signing client would show it."""
    title, paragraphs = texts["contract_title"], texts["contract"]
    text = "\n".join([title, ""] + paragraphs)
    rtf = ("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Helvetica;}}"
           "{\\colortbl;\\red0\\green70\\blue140;}\n"
           "{\\cf1\\b\\fs32 %s}\\par\\par\n%s\\par\n{\\i %s}\\par\n}\n"
           % (_rtf_escaped(title), _rtf_escaped(paragraphs[0]), _rtf_escaped(paragraphs[1])))
    path = os.path.join(folder, "contract.rtf")
    with open(path, "w", encoding="ascii") as file:
        file.write(rtf)
    return Contract(text, rtf, "SHA-256", hashlib.sha256(text.encode("utf-8")).hexdigest().upper(), path)
