# Compiles a binary file into a target as a function returning its bytes:
#   orv_embed_file(<target> <file> <namespace> <function>)
# declares nothing; the target's own header declares
#   std::span<const unsigned char> <namespace>::<function>();
set(ORV_EMBED_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/EmbedFile.cmake)

function(orv_embed_file target file namespace function)
  get_filename_component(input ${file} ABSOLUTE)
  set(output ${CMAKE_CURRENT_BINARY_DIR}/embedded/${function}.cpp)
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -DINPUT=${input} -DOUTPUT=${output}
            -DNAMESPACE=${namespace} -DFUNCTION=${function} -P ${ORV_EMBED_SCRIPT}
    DEPENDS ${input} ${ORV_EMBED_SCRIPT}
    COMMENT "Embedding ${file}"
    VERBATIM)
  target_sources(${target} PRIVATE ${output})
endfunction()
