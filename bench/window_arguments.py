#!/usr/bin/env python3
"""Writes the argument values of the benchmark's windows into a folder, one file per value, for
window_timer's "@FILE" arguments:
  text-N      N bytes of document lines (UTF-8 with diacritics), as they are for a message text
  data-N      the same document in base64, for the confirmation window's -data
  rtf-1MB     a formatted preview of about a megabyte in base64, for -rtf
  certs       two system certificates in the transfer format (base64 of an XML property list), for -certs
  items-500   500 list entries in the same format, for -items
  items-100000  a hundred thousand list entries, the most a fee-account list is ever expected to hold
and, for the windows' texts at 400 KB beside short ones (a paragraph of words, no line breaks):
  para-409600                   the paragraph, for -message, -info, -hashVal, -filename
  cert, cert-cn-409600          a system certificate (DER in base64), and the same with the paragraph as its
                                common name, for -cert
  certs-one, certs-cn-409600, certs-holder-409600, certs-validto-409600, certs-validity-409600
                                one certificate in the transfer format: as it is, with that common name, and
                                with the paragraph as its holder, end of validity and validity sentence
  items-2, items-409600         two list entries, the second short or the paragraph
  filter-409600                 a file filter whose one group lists extensions up to that size
"""
import base64
import plistlib
import ssl
import sys

LINE = "Řádek dokumentu k podpisu, jenž se musí celý zobrazit.\n"


def document(size):
    # Lines of a document: a single paragraph of megabytes is laid out as one piece and takes far longer.
    data = (LINE * (size // len(LINE.encode()) + 1)).encode()[:size]
    return data.decode("utf-8", "ignore")


def rtf_preview(size):
    parts = ["{\\rtf1\\ansi\\ansicpg1250{\\colortbl;\\red200\\green0\\blue0;}\\fs22 "]
    length = len(parts[0])
    line = 0
    while length < size:
        part = ("{\\b Polo\\u382?ka %d}: p\\u345?evod {\\cf1 100 K\\u269?} na \\u250?\\u269?et "
                "123456789/0800.\\line Splatnost {\\i do 31. 12.}\\par\n" % line)
        parts.append(part)
        length += len(part)
        line += 1
    parts.append("}")
    return "".join(parts)


def paragraph(size):
    data = ("Čtečka ACS ACR39U, karta 0042 " * (size // 30 + 1)).encode()[:size]
    return data.decode("utf-8", "ignore")


def tlv(tag, content):
    size = len(content)
    if size < 0x80:
        return bytes([tag, size]) + content
    length = size.to_bytes((size.bit_length() + 7) // 8, "big")
    return bytes([tag, 0x80 | len(length)]) + length + content


def element(der, start):
    """Where the content of the DER element at start begins, and where the element ends."""
    size, at = der[start + 1], start + 2
    if size & 0x80:
        count = size & 0x7F
        size, at = int.from_bytes(der[at:at + count], "big"), at + count
    return at, at + size


def children(der, start, end):
    """(start, end) of each DER element from start to end."""
    found = []
    while start < end:
        found.append((start, element(der, start)[1]))
        start = found[-1][1]
    return found


def with_common_name(der, name):
    """The certificate with its subject replaced by one common name; the signature no longer matches, which
    the windows never check."""
    certificate = children(der, *element(der, 0))  # to be signed, algorithm, signature
    fields = [der[a:b] for a, b in children(der, *element(der, certificate[0][0]))]
    common_name = tlv(0x30, tlv(0x06, bytes([0x55, 0x04, 0x03])) + tlv(0x0C, name.encode()))
    fields[5] = tlv(0x30, tlv(0x31, common_name))  # version, serial, algorithm, issuer, validity, subject
    rest = b"".join(der[a:b] for a, b in certificate[1:])
    return tlv(0x30, tlv(0x30, b"".join(fields)) + rest)


def transfer(value):
    return base64.b64encode(plistlib.dumps(value, fmt=plistlib.FMT_XML)).decode()


def system_der(name):
    with open("/etc/ssl/certs/" + name) as pem:
        return ssl.PEM_cert_to_DER_cert(pem.read())


def certificate(name, holder, der=None, not_after="31.12.2030",
                validity="Platnost certifikátu vyprší 31.12.2030."):
    return {"data": base64.b64encode(der or system_der(name)).decode(), "subjectStr": holder,
            "notAfterStr": not_after, "certValidityMsgStr": validity, "forceRenew": False, "warnRenew": False}


def main(folder):
    def write(name, text):
        with open("%s/%s" % (folder, name), "w", encoding="utf-8") as out:
            out.write(text)

    for size in (10240, 1048576, 10485760):
        text = document(size)
        write("text-%d" % size, text)
        write("data-%d" % size, base64.b64encode(text.encode()).decode())
    write("rtf-1MB", base64.b64encode(rtf_preview(1 << 20).encode()).decode())
    write("certs", transfer([certificate("ISRG_Root_X1.pem", "Jan Novák"),
                             certificate("DigiCert_Global_Root_CA.pem", "Eva Malá")]))
    write("items-500", transfer(["Účet %d – běžný" % i for i in range(500)]))
    write("items-100000", transfer(["Účet %d – běžný" % i for i in range(100000)]))

    size = 409600
    text = paragraph(size)
    der = system_der("ISRG_Root_X1.pem")
    write("para-%d" % size, text)
    write("cert", base64.b64encode(der).decode())
    write("cert-cn-%d" % size, base64.b64encode(with_common_name(der, text)).decode())
    write("certs-one", transfer([certificate("ISRG_Root_X1.pem", "Jan Novák")]))
    write("certs-cn-%d" % size, transfer([certificate("", "Jan Novák", der=with_common_name(der, text))]))
    write("certs-holder-%d" % size, transfer([certificate("ISRG_Root_X1.pem", text)]))
    write("certs-validto-%d" % size, transfer([certificate("ISRG_Root_X1.pem", "Jan Novák", not_after=text)]))
    write("certs-validity-%d" % size, transfer([certificate("ISRG_Root_X1.pem", "Jan Novák", validity=text)]))
    write("items-2", transfer(["Účet 1 – běžný", "Účet 2 – poplatky"]))
    write("items-%d" % size, transfer(["Účet 1 – běžný", text]))
    extensions, length = [], 0
    while length < size:
        extensions.append("p%d" % len(extensions))
        length += len(extensions[-1]) + 1
    write("filter-%d" % size, "Dokumenty (%s)" % ",".join(extensions))


if __name__ == "__main__":
    main(sys.argv[1])
