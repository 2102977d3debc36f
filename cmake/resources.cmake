# quillet_add_resource_library(NAME RC_FILE): a DLL that holds only resources
# (dialogs, strings, menus, icons), such as a program's translated texts.
function(quillet_add_resource_library name rc)
    add_library(${name} SHARED ${rc})
    set_target_properties(${name} PROPERTIES LINKER_LANGUAGE C)
endfunction()
