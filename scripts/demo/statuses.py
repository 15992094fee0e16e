"""The status codes of libOrvGUIDialogs by name, read from its C header so that each number stands in one place."""
import os
import re

HEADER = os.path.join(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))),
                      "dialogs-lib", "OrvGUIDialogs.h")


def _read(path):
    with open(path, encoding="utf-8") as file:
        return {name: int(value) for name, value in re.findall(r"\b(OGD_[A-Z_]+) = (\d+)", file.read())}


_CODES = _read(HEADER)
OGD_OK = _CODES["OGD_OK"]
OGD_INVALID_ARGUMENT = _CODES["OGD_INVALID_ARGUMENT"]
OGD_NO_REINSERT_DIALOG = _CODES["OGD_NO_REINSERT_DIALOG"]
OGD_NO_CERTIFICATE_DATA = _CODES["OGD_NO_CERTIFICATE_DATA"]
OGD_CERTIFICATE_WITHOUT_DATA = _CODES["OGD_CERTIFICATE_WITHOUT_DATA"]
OGD_FAILURE = _CODES["OGD_FAILURE"]
OGD_CANCELLED = _CODES["OGD_CANCELLED"]
OGD_APP_PATH_NOT_SET = _CODES["OGD_APP_PATH_NOT_SET"]
OGD_BUFFER_TOO_SMALL = _CODES["OGD_BUFFER_TOO_SMALL"]

TEXTS = {OGD_OK: "success", OGD_INVALID_ARGUMENT: "invalid argument",
         OGD_NO_REINSERT_DIALOG: "no re-insert-card dialog running",
         OGD_NO_CERTIFICATE_DATA: "no or unusable certificate data",
         OGD_CERTIFICATE_WITHOUT_DATA: "certificate without data", OGD_FAILURE: "failure, see the log",
         OGD_CANCELLED: "cancelled by the user", OGD_APP_PATH_NOT_SET: "host path not set",
         OGD_BUFFER_TOO_SMALL: "output buffer too small"}
