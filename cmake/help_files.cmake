# quillet_add_help(TARGET PROJECT_FILE [OUTPUT_FOLDER])
# Compiles an HTML Help file from the HTML sources beside PROJECT_FILE (a
# .hhp project naming its files) with chmcmd, into the folder of the
# programs (or OUTPUT_FOLDER, where a translation lies), so that the product
# set-up installs it with them. The sources are copied into the build first:
# the compiler writes beside its project. compile-help.sh says why the
# compiler runs with that copy as its root.
find_program(QUILLET_CHMCMD chmcmd)
function(quillet_add_help target project_file)
    if(NOT QUILLET_CHMCMD)
        message(FATAL_ERROR "chmcmd (Debian package fp-utils) is needed to build the help files")
    endif()
    get_filename_component(source_dir ${project_file} DIRECTORY)
    get_filename_component(project_name ${project_file} NAME_WE)
    file(GLOB sources CONFIGURE_DEPENDS ${source_dir}/*.html ${source_dir}/*.hhc ${source_dir}/*.hhp)
    set(work_dir ${CMAKE_CURRENT_BINARY_DIR}/${target})
    set(output_folder ${CMAKE_RUNTIME_OUTPUT_DIRECTORY})
    if(ARGC GREATER 2)
        set(output_folder ${ARGV2})
    endif()
    set(output ${output_folder}/${project_name}.chm)
    add_custom_command(OUTPUT ${output}
        COMMAND ${CMAKE_COMMAND} -E rm -rf ${work_dir}
        COMMAND ${CMAKE_COMMAND} -E copy_directory ${source_dir} ${work_dir}
        COMMAND sh ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/compile-help.sh ${QUILLET_CHMCMD} ${work_dir} ${project_name}.hhp
        COMMAND ${CMAKE_COMMAND} -E copy ${work_dir}/${project_name}.chm ${output}
        DEPENDS ${sources} ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/compile-help.sh
        VERBATIM)
    add_custom_target(${target} ALL DEPENDS ${output})
endfunction()
