# quillet_header_root(TARGET SCOPE FOLDER)
# Headers are included by their path from the repository's root
# ("quillet/jobs/scan_job.h"). A target's include path holds a folder of its
# own that mirrors just FOLDER (a link to it), so that a library sees only its
# own headers and those of the libraries it links: an include that reaches up
# or sideways does not compile.
function(quillet_header_root target scope folder)
    set(root ${CMAKE_BINARY_DIR}/header-roots/${target})
    get_filename_component(parent ${root}/${folder} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    if(NOT EXISTS ${root}/${folder})
        file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
    endif()
    target_include_directories(${target} ${scope} ${root})
endfunction()

# One include style: no source reaches a header by a path relative to itself
# ("../shell/x.h"), which the include paths above could not police.
file(GLOB_RECURSE quillet_all_sources LIST_DIRECTORIES false
    ${CMAKE_SOURCE_DIR}/framework/*.[ch] ${CMAKE_SOURCE_DIR}/framework/*.cpp
    ${CMAKE_SOURCE_DIR}/quillet/*.h ${CMAKE_SOURCE_DIR}/quillet/*.cpp ${CMAKE_SOURCE_DIR}/quillet/*.rc
    ${CMAKE_SOURCE_DIR}/install/*.h ${CMAKE_SOURCE_DIR}/install/*.cpp ${CMAKE_SOURCE_DIR}/install/*.rc
    ${CMAKE_SOURCE_DIR}/family/*.h ${CMAKE_SOURCE_DIR}/family/*.cpp ${CMAKE_SOURCE_DIR}/family/*.rc
    ${CMAKE_SOURCE_DIR}/tallyvane/*.h ${CMAKE_SOURCE_DIR}/tallyvane/*.cpp ${CMAKE_SOURCE_DIR}/tallyvane/*.rc
    ${CMAKE_SOURCE_DIR}/cd/*.rc)
foreach(source ${quillet_all_sources})
    file(STRINGS ${source} relative_includes REGEX "^[ \t]*#[ \t]*include[ \t]+\"\\.\\./")
    if(relative_includes)
        message(FATAL_ERROR "${source}: include headers by their path from the repository root, not by ../")
    endif()
endforeach()
