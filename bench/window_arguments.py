#!/usr/bin/env python3
"""Writes the argument values of the benchmark's windows into a folder, one file per value, for
window_timer's "@FILE" arguments:
  text-N      N bytes of document lines (UTF-8 with diacritics), as they are for a message text
  data-N      the same document in base64, for the confirmation window's -data
  rtf-1MB     a formatted preview of about a megabyte in base64, for -rtf
  certs       two system certificates in the transfer format (base64 of an XML property list), for -certs
  items-500   500 list entries in the same format, for -items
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


def transfer(value):
    return base64.b64encode(plistlib.dumps(value, fmt=plistlib.FMT_XML)).decode()


def certificate(name, holder):
    with open("/etc/ssl/certs/" + name) as pem:
        der = ssl.PEM_cert_to_DER_cert(pem.read())
    return {"data": base64.b64encode(der).decode(), "subjectStr": holder, "notAfterStr": "31.12.2030",
            "certValidityMsgStr": "Platnost certifikátu vyprší 31.12.2030.", "forceRenew": False,
            "warnRenew": False}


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


if __name__ == "__main__":
    main(sys.argv[1])
