#!/usr/bin/env python3
"""Prints a certificate list in PromptHost's transfer format (base64 of an XML property list), made of
system certificates, for trying the certificate windows by hand.

Usage: certificate-list.py <pem file>[:force|:warn] ...
The validity texts are made up from the certificate's own end date."""
import base64
import plistlib
import subprocess
import sys
from datetime import datetime


def entry(argument):
    path, _, flag = argument.partition(":")
    der = subprocess.run(["openssl", "x509", "-in", path, "-outform", "DER"], check=True,
                         capture_output=True).stdout
    end = subprocess.run(["openssl", "x509", "-in", path, "-noout", "-enddate"], check=True,
                         capture_output=True, text=True).stdout.strip().split("=", 1)[1]
    not_after = datetime.strptime(end, "%b %d %H:%M:%S %Y %Z").strftime("%d.%m.%Y")
    if flag == "force":
        sentence = f"Obnovte si hned svůj certifikát, jeho platnost vyprší {not_after} (již za 3 dny)."
    elif flag == "warn":
        sentence = f"Platnost Vašeho certifikátu vyprší {not_after} (zbývá 21 dnů). Obnovte si jej včas."
    else:
        sentence = f"Platnost vašeho certifikátu vyprší {not_after}."
    return {"data": base64.b64encode(der).decode(), "subjectStr": path.rsplit("/", 1)[-1][:-4].replace("_", " "),
            "notAfterStr": not_after, "certValidityMsgStr": sentence,
            "forceRenew": flag == "force", "warnRenew": flag == "warn"}


print(base64.b64encode(plistlib.dumps([entry(a) for a in sys.argv[1:]], fmt=plistlib.FMT_XML)).decode(), end="")
