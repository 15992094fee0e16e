"""libOrvGUIDialogs through ctypes: the C declarations of OrvGUIDialogs.h, nothing more.

ctypes releases the interpreter lock during each call, so another thread can act on the window while a
dialog call blocks.
"""
import ctypes
from ctypes import POINTER, c_bool, c_char_p, c_int, c_int64, c_ubyte, c_uint, c_uint32


class OGD_Certificate(ctypes.Structure):
    _fields_ = [("data", POINTER(c_ubyte)), ("dataLen", c_uint32), ("subjectStr", c_char_p),
                ("notAfterStr", c_char_p), ("certValidityMsgStr", c_char_p), ("forceRenew", c_bool),
                ("warnRenew", c_bool)]


_PROTOTYPES = {
    "OGD_MessageBox": (c_int64, [c_char_p, c_char_p, c_int]),
    "OGD_YesNoDialog": (c_int64, [c_char_p, c_char_p, c_int, POINTER(c_bool)]),
    "OGD_FileOpenDialog": (c_int64, [c_char_p, c_char_p, c_char_p, c_uint, c_char_p]),
    "OGD_FileSaveDialog": (c_int64, [c_char_p, c_char_p, c_char_p, c_uint, c_char_p]),
    "OGD_SetAppPath": (c_int, [c_char_p]),
    "OGD_SetLanguage": (c_int, [c_uint]),
    "OGD_SetOrvSignVersion": (c_int, [c_char_p]),
    "OGD_DisplayCertificate": (c_int64, [POINTER(c_ubyte), c_uint]),
    "OGD_ConfirmSignature": (c_int64, [POINTER(OGD_Certificate), c_uint, POINTER(c_uint), c_char_p, c_char_p,
                                       c_char_p, c_char_p, POINTER(c_bool)]),
    "OGD_ReinsertCardShow": (c_int64, [c_char_p]),
    "OGD_ReinsertCardSwitchText": (c_int64, [c_int]),
    "OGD_ReinsertCardClose": (c_int64, []),
    "OGD_SelectCertificate": (c_int64, [POINTER(OGD_Certificate), c_uint, POINTER(c_uint)]),
    "OGD_SelectItem": (c_int64, [POINTER(c_char_p), c_uint, POINTER(c_uint)]),
    "OGD_SelectPKCS12": (c_int64, [c_char_p, c_uint, c_char_p, c_uint]),
    "OGD_GetLog": (c_int, [POINTER(c_char_p)]),
}

def load(path):
    """The library at `path` with every OGD_ function declared; call them by their C names."""
    library = ctypes.CDLL(path)
    for name, (result, arguments) in _PROTOTYPES.items():
        function = getattr(library, name)
        function.restype = result
        function.argtypes = arguments
    return library


def utf8(text):
    return None if text is None else text.encode("utf-8")


def bytes_array(data):
    """A C array holding `data`; keep it alive while the library may read it."""
    return (c_ubyte * len(data)).from_buffer_copy(data)


class CertificateArray:
    """Caller-owned OGD_Certificate records over sample certificates; owns every byte they point to."""

    def __init__(self, certificates):
        self._keep = []
        self.records = (OGD_Certificate * len(certificates))()
        for record, certificate in zip(self.records, certificates):
            der = bytes_array(certificate.der)
            texts = [utf8(certificate.holder), utf8(certificate.not_after), utf8(certificate.validity_sentence)]
            self._keep += [der] + texts
            record.data, record.dataLen = ctypes.cast(der, POINTER(c_ubyte)), len(certificate.der)
            record.subjectStr, record.notAfterStr, record.certValidityMsgStr = texts
            record.forceRenew, record.warnRenew = False, certificate.warn_renew

    def __len__(self):
        return len(self.records)


def text_array(texts):
    encoded = [utf8(text) for text in texts]
    return (c_char_p * len(encoded))(*encoded), encoded


def library_log(library):
    """The status of OGD_GetLog and a copy of the log."""
    log = c_char_p()
    status = library.OGD_GetLog(ctypes.byref(log))
    return status, (log.value or b"").decode("utf-8", "replace")
