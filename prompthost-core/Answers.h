// The one answer line of each window (dialogs-common/HostProtocol.h), written to standard output without a
// line end. Each carries the host's log as it stands when the answer is built.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace PromptHost {

std::string MessageBoxAnswer();
std::string YesNoDialogAnswer(bool yes);
// "FileOpen" or "FileSave"; the path's UTF-8 bytes in base64 between single quotes, empty after Cancel.
std::string FileDialogAnswer(std::string_view window, std::string_view path);
std::string DisplayCertAnswer();
std::string SignatureConfirmAnswer(bool sign, std::uint32_t selectedCert);
std::string CertificateSelectAnswer(std::uint32_t selectedCert);
std::string SelectItemAnswer(std::uint32_t selectedItem);
std::string SelectPKCS12Answer(std::string_view path, std::string_view password);

}  // namespace PromptHost
