# fish completion for talven-cli and talven. talven-cli answers itself, from its commands'
# declarations and from the folders of the TALVEN.CFG the line would use (it makes,
# renames and locks nothing): 'talven-cli __complete WORD...' prints the words, then a
# line that says what else to offer.
function __talven_cli_complete
    set -l tokens (commandline -opc) (commandline -ct)
    set -l lines ($tokens[1] __complete $tokens[2..-1] 2>/dev/null)
    or return
    set -l last $lines[-1]
    set -e lines[-1]
    printf '%s\n' $lines
    switch $last
        case ':files *'
            # Folders, and the files of that extension in either letter case.
            set -l extension (string replace ':files ' '' -- $last)
            __fish_complete_path (commandline -ct) | string match -ri -- "^.*(?:/|\.$extension)(?:\t.*)?\$"
        case ':files'
            __fish_complete_path (commandline -ct)
        case ':folders'
            __fish_complete_directories (commandline -ct)
    end
end
complete -c talven-cli -f -a '(__talven_cli_complete)'

complete -c talven -f -l home -r -a '(__fish_complete_directories (commandline -ct))' -d 'the folder of TALVEN.CFG'
complete -c talven -f -l menu
complete -c talven -f -l help
complete -c talven -f -l version
