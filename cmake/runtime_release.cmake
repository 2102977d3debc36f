# quillet_release_runtime_in_libraries(): links framework/runtime_release.cpp
# into every shared library built from C++ below the top folder, so that
# unloading one gives back what its copy of the C++ runtime set aside.
# Libraries of resources and C only carry no C++ runtime and are left alone,
# and so is a library marked QUILLET_NO_EXCEPTION_RESERVE: it links none of
# the runtime's exception support, which the release would add (about 400 KB
# of code, which costs memory at every load) only to free a reserve the
# library does not have. The unload test shows when that stops being true.
function(quillet_release_runtime_in_libraries)
    set(folders ${CMAKE_SOURCE_DIR})
    while(folders)
        list(POP_FRONT folders folder)
        get_property(children DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
        list(APPEND folders ${children})
        get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
        foreach(target ${targets})
            get_target_property(type ${target} TYPE)
            get_target_property(sources ${target} SOURCES)
            get_target_property(noReserve ${target} QUILLET_NO_EXCEPTION_RESERVE)
            if(type STREQUAL "SHARED_LIBRARY" AND sources MATCHES "\\.cpp|TARGET_OBJECTS" AND NOT noReserve)
                target_link_libraries(${target} PRIVATE runtime_release)
            endif()
        endforeach()
    endwhile()
endfunction()
